#pragma once

#include <string_view>

#include "ui/KeyCommands.h"

// The page's keys as the game knows them: a keydown's `key` (what the key
// means on the player's layout: "Backspace", "PageDown", or the character
// it types) and `code` (its place on the keyboard: "KeyN"), from the
// browser's KeyboardEvent.
namespace webview {

struct PageModifiers {
  bool shift = false, control = false, alt = false, repeat = false;
};

ui::KeyEvent KeyFromPage(std::string_view key, std::string_view code, PageModifiers modifiers);

}  // namespace webview

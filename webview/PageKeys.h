#pragma once

#include <string_view>

#include "ui/KeyCommands.h"

// The page's keys as the game knows them: a keydown's `key` (what the key
// means on the player's layout: "Backspace", "PageDown", or the character
// it types) and `code` (its place on the keyboard: "KeyN"), from the
// browser's KeyboardEvent.
namespace webview {

struct PageModifiers {
  bool shift = false, control = false, alt = false, meta = false, repeat = false;
};

// Meta (Cmd on a Mac, the Windows key) comes to the game as Ctrl and Alt at
// once, which makes no key of the game's: Cmd+N and Cmd+Q are the browser's
// and the system's, and the page never gets to keep them from it.

ui::KeyEvent KeyFromPage(std::string_view key, std::string_view code, PageModifiers modifiers);

}  // namespace webview

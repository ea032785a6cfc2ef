#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui/ReaderView.h"

// What a control is to a screen reader (ui/ReaderView.h), in a page's terms:
// the element that stands for it and its ARIA role and attributes, by one
// table for the roles and one for the states; qtview/AccessibleRoles and
// winview/AccessibleRoles do the same for Qt and MSAA from the same view.
namespace webview {

// The element that stands for a role, and its ARIA role (nullptr where the
// element's own is right: static text is the element's text, as a
// browser's reader reads a page's).
struct AriaRole {
  const char* element;
  const char* role;
};
// application for the form (the game takes its keys as a window does),
// button, static text, group for a panel, the page's own <input> for an
// edit box, img for what only decorates, alert for the announcements.
AriaRole AriaRoleOf(ui::ReaderRole role);

// The attributes a reader's element is given, each set or, when it has no
// value, taken away; "text" is the element's text rather than an attribute.
enum class Attribute {
  Role,
  Label,
  Description,
  Text,
  Disabled,
  Hidden,
  TabIndex,
  ReadOnly,
  Count
};
inline constexpr int kAttributeCount = static_cast<int>(Attribute::Count);
const char* AttributeName(Attribute attribute);
using Attributes = std::array<std::optional<std::string>, kAttributeCount>;

// The view's attributes (UTF-8). What something shown above covers on the
// board (the tiles under the success panel) is read as the desktop reads
// it, unavailable; its element lies under that one's (PageReader stacks
// them as the board paints), so that a finger exploring the board finds
// what is drawn there.
Attributes AriaAttributes(const ui::ReaderView& view);

}  // namespace webview

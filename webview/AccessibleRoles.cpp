#include "webview/AccessibleRoles.h"

#include "vcl/Cp1251.h"

namespace webview {
namespace {

struct RoleRow {
  ui::ReaderRole role;
  AriaRole aria;
};

constexpr RoleRow kRoles[] = {
    {ui::ReaderRole::Frame, {"div", "application"}},
    {ui::ReaderRole::PushButton, {"div", "button"}},
    {ui::ReaderRole::StaticText, {"div", nullptr}},
    {ui::ReaderRole::Panel, {"div", "group"}},
    {ui::ReaderRole::EditBox, {"input", nullptr}},
    {ui::ReaderRole::Graphic, {"div", "img"}},
    {ui::ReaderRole::Alert, {"div", "alert"}},
};

struct StateRow {
  bool ui::ReaderStates::*state;
  Attribute attribute;
  const char* value;
};

// Held down has no ARIA state: aria-pressed would make every button a
// toggle, which a reader then words as one. The focus is the page's own
// (the element has it), not an attribute.
constexpr StateRow kStates[] = {
    {&ui::ReaderStates::unavailable, Attribute::Disabled, "true"},
    {&ui::ReaderStates::invisible, Attribute::Hidden, ""},
    {&ui::ReaderStates::focusable, Attribute::TabIndex, "-1"},
    {&ui::ReaderStates::read_only, Attribute::ReadOnly, ""},
};

constexpr const char* kNames[] = {"role",          "aria-label", "aria-description", "text",
                                  "aria-disabled", "hidden",     "tabindex",         "readonly"};
static_assert(std::size(kNames) == kAttributeCount);

}  // namespace

AriaRole AriaRoleOf(ui::ReaderRole role) {
  for (const RoleRow& row : kRoles) {
    if (row.role == role) return row.aria;
  }
  return {"div", "img"};
}

const char* AttributeName(Attribute attribute) {
  return kNames[static_cast<int>(attribute)];
}

Attributes AriaAttributes(const ui::ReaderView& view) {
  Attributes out;
  const auto set = [&out](Attribute a, std::string value) {
    out[static_cast<size_t>(a)] = std::move(value);
  };
  const AriaRole aria = AriaRoleOf(view.role);
  if (aria.role) set(Attribute::Role, aria.role);
  const std::string name = vcl::cp1251::ToUtf8(view.name);
  // Static text is read as the page's text is; the others by their label.
  set(view.role == ui::ReaderRole::StaticText ? Attribute::Text : Attribute::Label, name);
  if (!view.description.empty()) {
    set(Attribute::Description, vcl::cp1251::ToUtf8(view.description));
  }
  for (const StateRow& row : kStates) {
    if (view.states.*row.state) set(row.attribute, row.value);
  }
  return out;
}

}  // namespace webview

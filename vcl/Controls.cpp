/*
 * Keeps the links of the control tree and reports state changes to a single observer. The caption,
 * enabled and visible setters stay silent when the value is unchanged; public fields such as
 * Bounds report nothing when written directly.
 */
#include "vcl/Controls.h"

#include <algorithm>

namespace vcl {

// Both ends of the link change together. Setting the same parent again moves the control to the
// end of the children.
void TControl::SetParent(TControl* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

void TControl::SetCaption(AnsiString caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(ControlProperty::Caption);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(ControlProperty::Enabled);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(ControlProperty::Visible);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetPicture(TPicture picture) {
  picture_ = std::move(picture);
  // An empty picture leaves the old size. Bounds is reported before Picture, when both are already
  // updated.
  if (AutoSize && kind_ == ControlKind::Image && !picture_.Empty()) {
    Bounds.width = picture_.Width();
    Bounds.height = picture_.Height();
    Notify(ControlProperty::Bounds);
  }
  Notify(ControlProperty::Picture);
}

void TControl::Notify(ControlProperty what) {
  if (observer_) observer_->ControlChanged(*this, what);
}

const std::string* TControl::StyleValue(const std::string& key) const {
  const auto it = Style.find(key);
  return it == Style.end() ? nullptr : &it->second;
}

bool TControl::StyleIs(const std::string& key, std::string_view value) const {
  const std::string* v = StyleValue(key);
  return v && *v == value;
}

}  // namespace vcl

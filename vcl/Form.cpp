/*
 * Runs a form from its description to its closing: it owns the controls, finds them and the
 * published handlers by name, and routes messages. CreateFromDescription lets ReadForm fill the
 * form before Loaded and then OnCreate run, so both find the controls in place. Dispatch tries the
 * registered handlers and falls back to DefaultHandler.
 */
#include "vcl/Form.h"

#include <algorithm>
#include <cstdint>

#include "vcl/FormReader.h"

namespace vcl {

bool SameName(std::string_view a, std::string_view b) {
  // Only A to Z are folded, so bytes of 0x80 and above, such as Cyrillic letters, must match
  // exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // std::equal over both ranges, not std::ranges::equal, which the
  // browser's C++ library (emscripten's libc++ 14) does not have yet.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

void TForm::CreateFromDescription(std::string_view description) {
  ReadForm(*this, description);
  Loaded();
  if (OnCreate) OnCreate(this);
}

TComponent* TForm::FindComponent(std::string_view name) const {
  for (const auto& c : components_) {
    if (SameName(c->Name(), name)) return c.get();
  }
  return nullptr;
}

TControl* TForm::FindControl(std::string_view name) const {
  return dynamic_cast<TControl*>(FindComponent(name));
}

TControl& TForm::Adopt(std::unique_ptr<TControl> control) {
  components_.push_back(std::move(control));
  // The reference survives later growth of the vector, which moves the owning pointers and not the
  // controls.
  return *components_.back();
}

void TForm::Close() {
  if (closed_) return;
  // Set before the handler runs, so that a Close from inside it returns at once.
  closed_ = true;
  if (close_handler_) close_handler_(*this);
}

void TForm::Dispatch(TMessage& message) {
  // The first handler registered for a number wins; later ones for the same number are not
  // reached.
  for (const auto& [number, handler] : message_handlers_) {
    if (number == message.Msg) return handler(message);
  }
  DefaultHandler(message);
}

void TForm::DefaultHandler(TMessage& message) const {
  if (default_handler_) return default_handler_(message);
  if (message.Msg != WM_NCHITTEST) return;
  // A description may put the form anywhere an int reaches, far beyond the
  // 16 bits of a point: the difference needs more than an int.
  const int64_t x = int64_t{XFromLParam(message.LParam)} - Bounds.left;
  const int64_t y = int64_t{YFromLParam(message.LParam)} - Bounds.top;
  // The right and bottom edges lie outside: with left 100 and width 50, x 149 is inside and 150 is
  // not.
  const bool inside = x >= 0 && y >= 0 && x < Bounds.width && y < Bounds.height;
  message.Result = inside ? HTCLIENT : HTNOWHERE;
}

void TForm::HandleMessage(unsigned number, std::function<void(TMessage&)> handler) {
  message_handlers_.emplace_back(number, std::move(handler));
}

void TForm::Publish(std::string name, TNotifyEvent handler) {
  notify_handlers_.emplace_back(std::move(name), std::move(handler));
}

void TForm::Publish(std::string name, TMouseEvent handler) {
  mouse_handlers_.emplace_back(std::move(name), std::move(handler));
}

// Matches case exactly, unlike FindComponent. The pointer leads into the vector, so a later
// Publish of the same kind may invalidate it.
const TNotifyEvent* TForm::PublishedNotify(std::string_view name) const {
  for (const auto& [n, h] : notify_handlers_) {
    if (n == name) return &h;
  }
  return nullptr;
}

const TMouseEvent* TForm::PublishedMouse(std::string_view name) const {
  for (const auto& [n, h] : mouse_handlers_) {
    if (n == name) return &h;
  }
  return nullptr;
}

}  // namespace vcl

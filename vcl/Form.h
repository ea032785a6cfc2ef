#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Messages.h"

namespace vcl {

// A window: owns its controls in creation order and binds their events to
// the handlers that the concrete form publishes by name.
class TForm : public TControl {
 public:
  explicit TForm(std::string name) : TControl(std::move(name), nullptr, ControlKind::Form) {}

  // Builds the controls from a stored description, then runs OnCreate.
  void CreateFromDescription(std::string_view description);

  // First owned component whose name matches without regard to ASCII case.
  TComponent* FindComponent(std::string_view name) const;
  // As FindComponent, for a control; nullptr when absent or not a control.
  TControl* FindControl(std::string_view name) const;

  // Owned controls, in creation order (back to front within a parent).
  const std::vector<std::unique_ptr<TControl>>& Components() const { return components_; }

  TNotifyEvent OnCreate;

  // Closes the window; whoever runs the window decides what that ends.
  void Close();
  bool Closed() const { return closed_; }
  void SetCloseHandler(std::function<void(TForm&)> handler) { close_handler_ = std::move(handler); }

  // Handlers that a description may name.
  const TNotifyEvent* PublishedNotify(std::string_view name) const;
  const TMouseEvent* PublishedMouse(std::string_view name) const;

  TControl& Adopt(std::unique_ptr<TControl> control);

  // Hands a message to the handler the form registered for its number, or
  // to the default handling. Bounds.left and top are the window's place on
  // the screen, kept by whoever shows the form.
  void Dispatch(TMessage& message);
  // What the platform does with a message nobody handles: the handling the
  // platform supplied, else the form's own reckoning from its bounds.
  void DefaultHandler(TMessage& message) const;
  // Lets the window system answer in DefaultHandler (on Windows, the window
  // procedure's default handling), as it would for a window of its own.
  void SetDefaultHandler(std::function<void(TMessage&)> handler) {
    default_handler_ = std::move(handler);
  }

 protected:
  // Runs once the description has been read, before OnCreate.
  virtual void Loaded() {}
  void Publish(std::string name, TNotifyEvent handler);
  void Publish(std::string name, TMouseEvent handler);
  void HandleMessage(unsigned number, std::function<void(TMessage&)> handler);

 private:
  std::vector<std::unique_ptr<TControl>> components_;
  std::vector<std::pair<std::string, TNotifyEvent>> notify_handlers_;
  std::vector<std::pair<std::string, TMouseEvent>> mouse_handlers_;
  std::vector<std::pair<unsigned, std::function<void(TMessage&)>>> message_handlers_;
  std::function<void(TForm&)> close_handler_;
  std::function<void(TMessage&)> default_handler_;
  bool closed_ = false;
};

// Case-insensitive comparison of ASCII names.
bool SameName(std::string_view a, std::string_view b);

}  // namespace vcl

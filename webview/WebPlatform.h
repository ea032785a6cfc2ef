#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/ControlLooks.h"
#include "vcl/Application.h"
#include "webview/PageFocus.h"

// Runs the main form on a web page. The browser owns the loop: Start shows
// the form and returns, and the page calls the game for each of its events
// (Key, Paint) from then on.
namespace webview {

class WebPlatform : public vcl::Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;

  void SetTitle(const vcl::AnsiString& title) override;
  bool Start(vcl::TForm& main_form) override;
  void ScreenCursorChanged(const vcl::TPicture* cursor) override;

  // A keydown of the page: true when the game took it, and the browser is
  // to do nothing more with it.
  bool Key(const ui::KeyEvent& key);
  // Draws the board as the records stand.
  void Paint();
  // The form Start showed; nullptr before.
  vcl::TForm* Form() const { return form_; }
  // Which control has the keys; valid once Start has run.
  PageFocus& Focus() { return *focus_; }

  // What a part of the page (its pointer, its inputs, its reader's
  // elements) does when a record changes, besides drawing again; the parts
  // start once the form shows, in the order they were added.
  using ChangeListener = std::function<void(vcl::TControl&, vcl::ControlProperty)>;
  void OnChange(ChangeListener listener) { listeners_.push_back(std::move(listener)); }
  void OnStart(std::function<void(vcl::TForm&)> start) { starts_.push_back(std::move(start)); }
  // What the board needs only once it shows (the reader's elements, the
  // finder's inputs): started after the frame that first shows the board,
  // so that the player's first sight of it does not wait for them.
  void OnShown(std::function<void(vcl::TForm&)> start) { shown_.push_back(std::move(start)); }
  // The frame that first showed the board has been drawn: the pointer's
  // drawing is made and the OnShown parts start.
  void Shown();
  // What a part of the page does to a control's looks (the pointer's hover
  // and press), besides the focus mark.
  using LooksOf = std::function<void(const vcl::TControl&, ui::ControlState&)>;
  void OnLooks(LooksOf looks) { looks_.push_back(std::move(looks)); }

 protected:
  // Never runs a loop of its own: the page's is the browser's.
  void Loop(vcl::TForm&) override {}

 private:
  class Watch;

  vcl::TForm* form_ = nullptr;
  // The pixel ratio the pointer's drawing was picked for.
  double cursor_ratio_ = 0;
  // The frame that first showed the board has been drawn.
  bool shown_yet_ = false;
  std::unique_ptr<PageFocus> focus_;
  std::unique_ptr<Watch> watch_;
  std::vector<ChangeListener> listeners_;
  std::vector<std::function<void(vcl::TForm&)>> starts_;
  std::vector<std::function<void(vcl::TForm&)>> shown_;
  std::vector<LooksOf> looks_;
};

}  // namespace webview

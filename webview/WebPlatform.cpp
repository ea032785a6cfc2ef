/*
 * Runs a form on a web page with no loop of its own: Start ties the form to the page and draws it,
 * and Key, Shown and Paint then each serve one call, doing nothing while form_ is null. A changed
 * record reaches Watch, which asks for a frame and then tells the listeners. Paint works out each
 * control's looks afresh, from the focus and the OnLooks parts.
 */
#include "webview/WebPlatform.h"

#include <string>

#include "ui/Announcements.h"
#include "ui/ControlLooks.h"
#include "ui/ControlTraits.h"
#include "vcl/Cp1251.h"
#include "webview/PageCalls.h"
#include "webview/PaintBoard.h"

namespace webview {

// Any record that changes has the board drawn again at the next frame.
class WebPlatform::Watch : public vcl::ControlObserver {
 public:
  // Refers to the platform's own list, so a listener added later is heard too. The form has to
  // outlive this object, whose destructor walks its controls.
  Watch(vcl::TForm& form, const std::vector<ChangeListener>& listeners)
      : form_(form), listeners_(listeners) {
    for (const auto& control : form.Components()) control->SetObserver(this);
  }
  ~Watch() override {
    for (const auto& control : form_.Components()) control->SetObserver(nullptr);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  void ControlChanged(vcl::TControl& control, vcl::ControlProperty what) override {
    velmor_page_request_paint();
    // A listener must not add another from here: the list could move in memory under this loop.
    for (const auto& listener : listeners_) listener(control, what);
  }

 private:
  vcl::TForm& form_;
  const std::vector<ChangeListener>& listeners_;
};

WebPlatform::WebPlatform() = default;
// Defined where Watch is a complete type, which unique_ptr needs to delete it.
WebPlatform::~WebPlatform() = default;

void WebPlatform::SetTitle(const vcl::AnsiString& title) {
  velmor_page_title(vcl::cp1251::ToUtf8(title).c_str());
}

bool WebPlatform::Start(vcl::TForm& main_form) {
  form_ = &main_form;
  focus_ = std::make_unique<PageFocus>(main_form);
  watch_ = std::make_unique<Watch>(main_form, listeners_);
  main_form.SetCloseHandler([](vcl::TForm&) { velmor_page_closed(); });
  velmor_page_menu_keys(
      vcl::cp1251::ToUtf8(ui::MenuKeysHint(main_form, ui::MenuModifier::Alt)).c_str());
  for (const auto& start : starts_) start(main_form);
  Paint();
  velmor_page_after_first_frame();
  return true;
}

void WebPlatform::ScreenCursorChanged(const vcl::TPicture* cursor) {
  // The pointer's drawing is made once the board has shown (Shown): no
  // pointer is over a board not yet drawn.
  if (!shown_yet_) return;
  // Kept even when there is no cursor: when the ratio goes from 1 to 2, Paint calls here once,
  // then finds 2 and leaves it.
  cursor_ratio_ = velmor_page_pixel_ratio();
  if (!cursor) return velmor_page_cursor(nullptr, 0, 0, 0, 0, 1);
  const ui::Drawing drawing = ui::DrawingFor(*cursor, cursor_ratio_);
  const vcl::TPicture& p = *drawing.picture;
  velmor_page_cursor(p.Pixels().data(), p.Width(), p.Height(), p.HotX(), p.HotY(), drawing.scale);
}

void WebPlatform::Shown() {
  if (!form_ || shown_yet_) return;
  // Set before the next call, which returns at once while this is false.
  shown_yet_ = true;
  ScreenCursorChanged(vcl::Screen ? vcl::Screen->CursorPicture() : nullptr);
  // Moved out first, so that a part calling OnShown as it starts cannot upset the loop.
  const auto shown = std::move(shown_);
  shown_.clear();
  for (const auto& start : shown) start(*form_);
}

bool WebPlatform::Key(const ui::KeyEvent& key) {
  if (!form_) return false;
  const ui::KeyHost host{
      [this](vcl::TControl& control, bool) { focus_->MoveTo(control); },
      [this] { velmor_page_say(vcl::cp1251::ToUtf8(ui::SayBoard(*form_)).c_str()); },
      [this] { focus_->Check(); }};
  if (!ui::CarryOut(ui::CommandFor(*form_, key, focus_->At(), ui::MenuModifier::Alt), key, host))
    return false;
  // The focus mark comes from focus_, not from a record, so a key that just moves it needs this
  // request.
  velmor_page_request_paint();
  return true;
}

void WebPlatform::Paint() {
  if (!form_) return;
  // The pointer's drawing is the one for the screen's pixels, as the
  // board's are: a zoom or another screen picks it again.
  if (shown_yet_ && vcl::Screen && cursor_ratio_ != velmor_page_pixel_ratio()) {
    ScreenCursorChanged(vcl::Screen->CursorPicture());
  }
  PaintBoard(*form_, [this](const vcl::TControl& control) {
    ui::ControlState state;
    state.focus_mark = focus_->Marked(control);
    // In the order added, on one shared state: a later part can override an earlier one, or the
    // focus mark.
    for (const auto& looks : looks_) looks(control, state);
    return state;
  });
}

}  // namespace webview

/*
 * Owns the main form's window and feeds it messages: Start makes and shows it with the title
 * stored so far, then Loop dispatches until the quit message and frees it.
 */
#include "winview/WinPlatform.h"

#include "winview/Dpi.h"
#include "winview/FormWindow.h"
#include "winview/WinText.h"

namespace winview {

namespace {

bool DpiAware() {
  // Wrapped to return a value so that it can run in the initialiser list, ahead of pointer_.
  BecomeDpiAware();
  return true;
}

}  // namespace

WinPlatform::WinPlatform(HINSTANCE instance)
    : dpi_aware_(DpiAware()), instance_(instance), pointer_(instance) {}

WinPlatform::~WinPlatform() = default;

void WinPlatform::SetTitle(const vcl::AnsiString& title) {
  title_ = ToWide(title);
}

void WinPlatform::ScreenCursorChanged(const vcl::TPicture* cursor) {
  pointer_.Select(cursor);
}

bool WinPlatform::Start(vcl::TForm& main_form) {
  window_ = std::make_unique<FormWindow>(main_form, pointer_, title_, instance_);
  if (!window_->Handle()) {
    window_.reset();
    return false;
  }
  window_->Show();
  return true;
}

HWND WinPlatform::MainWindow() const {
  return window_ ? window_->Handle() : nullptr;
}

void WinPlatform::Dispatch(const MSG& message) {
  if (window_ && window_->PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// The main form's window posts WM_QUIT when it is destroyed.
void WinPlatform::Loop(vcl::TForm&) {
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  window_.reset();
}

}  // namespace winview

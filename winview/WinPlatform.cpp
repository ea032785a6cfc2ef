/*
 * Shows the main form's window and pumps its messages until the loop ends; a title has to be set
 * before Run.
 */
#include "winview/WinPlatform.h"

#include "winview/Dpi.h"
#include "winview/FormWindow.h"
#include "winview/WinText.h"

namespace winview {

namespace {

// Returns a value so that the initializer list can make this call before pointer_ loads its
// cursor.
bool DpiAware() {
  BecomeDpiAware();
  return true;
}

}  // namespace

WinPlatform::WinPlatform(HINSTANCE instance)
    : dpi_aware_(DpiAware()), instance_(instance), pointer_(instance) {}

void WinPlatform::SetTitle(const vcl::AnsiString& title) {
  title_ = ToWide(title);
}

void WinPlatform::ScreenCursorChanged(const vcl::TPicture* cursor) {
  pointer_.Select(cursor);
}

void WinPlatform::Run(vcl::TForm& main_form) {
  FormWindow window(main_form, pointer_, title_, instance_);
  if (!window.Handle()) return;
  window.Show();
  MSG message{};
  // Zero means WM_QUIT and -1 an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace winview

#include "winview/FormWindow.h"

#include <cmath>

#include "ui/Canvas.h"
#include "ui/ControlLooks.h"
#include "ui/ControlPlaces.h"
#include "winview/Accessible.h"
#include "winview/Dpi.h"
#include "winview/PaintedControls.h"
#include "winview/SeeThrough.h"
#include "winview/WinText.h"

namespace winview {
namespace {

constexpr wchar_t kClassName[] = L"Velmor";
// Asks the window, once the press that changed the records has run, to
// move a focus that the press used up.
constexpr UINT kCheckFocus = WM_APP + 1;

void RegisterClassOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kClassName, &existing)) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  // The second press of a double click comes as a double click: a press
  // like any other to the speed buttons, none to the images.
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window_class.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  // No class cursor and no ground: WM_SETCURSOR and WM_PAINT see to both.
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
}

// The window's caption: the form's, followed by the application's title
// where that says something else (as the window's title reads on Linux).
std::wstring Caption(const vcl::TForm& form, const std::wstring& title) {
  std::wstring caption = ToWide(form.Caption());
  if (caption.empty()) return title;
  if (!title.empty() && title != caption) caption += L" \u2014 " + title;
  return caption;
}

}  // namespace

FormWindow::FormWindow(vcl::TForm& form, Pointer& pointer, const std::wstring& title,
                       HINSTANCE instance)
    : form_(form), pointer_(pointer) {
  RegisterClassOnce(instance, Procedure);
  const auto key = ui::KeyColour(form);
  // Made for the system's resolution, which is the primary monitor's, where
  // the window first shows.
  scale_ = DpiOf(nullptr) / double(kBaseDpi);
  const auto [width, height] = DeviceSize();
  // Centred on the primary screen's work area, as the form asks.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  // The system menu and the minimise box have no frame to show in; they
  // give the taskbar button its menu and its minimising.
  const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const DWORD extended = WS_EX_APPWINDOW | SeeThroughStyle(key);
  form_.SetDefaultHandler([this](vcl::TMessage& message) {
    const LPARAM lparam =
        message.Msg == WM_NCHITTEST ? hit_position_ : static_cast<LPARAM>(message.LParam);
    message.Result = DefWindowProcW(window_, message.Msg, 0, lparam);
  });
  CreateWindowExW(extended, kClassName, Caption(form, title).c_str(), style, left, top, width,
                  height, nullptr, nullptr, instance, this);
  if (!window_) return;
  // A system with another resolution on each monitor may have put it on
  // one of another scale.
  if (const unsigned dpi = DpiOf(window_); dpi != unsigned(std::lround(scale_ * kBaseDpi))) {
    scale_ = dpi / double(kBaseDpi);
    const auto [w, h] = DeviceSize();
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  pointer_.ForDpi(DpiOf(window_));
  KeepPlace();
  CutKeyColour(window_, key);
  const auto repaint = [this](const vcl::TControl& control) { Repaint(control); };
  boxes_ = std::make_unique<EditBoxes>(form, window_, fonts_, scale_);
  mouse_ = std::make_unique<ControlMouse>(form, window_, scale_, repaint);
  focus_ = std::make_unique<KeyboardFocus>(form, window_, *boxes_, repaint);
  play_ = std::make_unique<KeyboardPlay>(form, window_, *focus_);
  announcer_ = std::make_unique<PressAnnouncer>(form, window_);
  boxes_->SetMousePressedHandler([this] { focus_->MousePressed(); });
  watch_ = std::make_unique<RecordWatch>(
      form, [this](vcl::TControl& control, vcl::ControlProperty what) { Changed(control, what); });
  form_.SetCloseHandler([this](vcl::TForm&) {
    if (window_) DestroyWindow(window_);
  });
}

FormWindow::~FormWindow() {
  form_.SetCloseHandler(nullptr);
  announcer_.reset();
  watch_.reset();
  if (window_) DestroyWindow(window_);
  form_.SetDefaultHandler(nullptr);
}

void FormWindow::Show() {
  if (!window_) return;
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

bool FormWindow::PreTranslate(const MSG& message) {
  if (!window_ || !focus_ || message.message != WM_KEYDOWN) return false;
  if (message.hwnd != window_ && !boxes_->RecordOf(message.hwnd)) return false;
  return play_->KeyDown(message.hwnd, message.wParam, message.lParam);
}

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->Handle(hwnd, message, wparam, lparam);
}

LRESULT FormWindow::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCHITTEST:
      return HitTest(lparam);
    case WM_DPICHANGED: {
      // Moved to a monitor of another resolution (or the monitor's was
      // changed): drawn anew at its scale, in the place Windows suggests.
      SetDpi(HIWORD(wparam));
      const RECT& r = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_SETCURSOR:
      if (pointer_.SetCursorFor(hwnd, wparam, lparam)) return TRUE;
      break;
    case WM_MOVE:
      KeepPlace();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (focus_) focus_->MousePressed();
      [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // The mouse asks the form's hit test where the point lies; its default
      // handling measures the point on the screen.
      POINT screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ClientToScreen(hwnd, &screen);
      hit_position_ = MAKELPARAM(screen.x, screen.y);
      LRESULT result = 0;
      if (mouse_ && mouse_->Message(message, wparam, lparam, result)) return result;
      break;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      hit_position_ = lparam;
      [[fallthrough]];
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED: {
      LRESULT result = 0;
      if (mouse_ && mouse_->Message(message, wparam, lparam, result)) return result;
      break;
    }
    case WM_CHAR: {
      // A letter presses its tile; one UTF-16 unit is a character of every
      // alphabet a tile can carry.
      if (play_) play_->Typed(static_cast<char32_t>(wparam));
      return 0;
    }
    case WM_COMMAND:
      if (boxes_ && boxes_->Command(wparam, lparam)) return 0;
      break;
    case WM_CTLCOLORSTATIC:
      if (boxes_) {
        if (HBRUSH brush = boxes_->ReadOnlyColours(reinterpret_cast<HDC>(wparam),
                                                   reinterpret_cast<HWND>(lparam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_ACTIVATE:
      // Windows gives an activated window the focus itself; the box that had
      // it gets it back.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        focus_when_inactive_ = boxes_ && boxes_->RecordOf(focus) ? focus : nullptr;
      } else if (focus_when_inactive_ && IsWindowVisible(focus_when_inactive_)) {
        SetFocus(focus_when_inactive_);
        return 0;
      }
      break;
    case kCheckFocus:
      focus_check_asked_ = false;
      if (focus_) focus_->Check();
      return 0;
    case WM_GETOBJECT:
      if (focus_) {
        const auto held_down = [this](const vcl::TControl& control) {
          return mouse_ && mouse_->StateOf(control).down;
        };
        if (LRESULT r = AnswerGetObject(form_, *focus_, held_down, hwnd, wparam, lparam)) return r;
      }
      break;
    case WM_CLOSE:
      // A close request from the system closes the form, as the close box
      // and «Выход» do.
      if (!form_.Closed()) {
        form_.Close();
      } else {
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_DESTROY:
      ForgetAccessible(hwnd);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT FormWindow::HitTest(LPARAM lparam) {
  // The form's handler asks the default handling first (the window
  // procedure's), then keeps or changes its answer. It counts window
  // pixels from the form's place: the device pixels from the window's
  // corner are turned into them as the mouse's are.
  RECT r{};
  GetWindowRect(window_, &r);
  const int x = form_.Bounds.left + ui::WindowPixel(GET_X_LPARAM(lparam) - r.left, scale_);
  const int y = form_.Bounds.top + ui::WindowPixel(GET_Y_LPARAM(lparam) - r.top, scale_);
  hit_position_ = lparam;
  vcl::TMessage message{WM_NCHITTEST, vcl::MakeLParam(x, y), 0};
  form_.Dispatch(message);
  return static_cast<LRESULT>(message.Result);
}

SIZE FormWindow::DeviceSize() const {
  // As Qt scales a window's size, and as the canvas rounds the form's ground.
  const ui::DeviceRect r =
      ui::ToDevice(vcl::TRect{0, 0, form_.Bounds.width, form_.Bounds.height}, scale_);
  return SIZE{r.right, r.bottom};
}

void FormWindow::SetDpi(unsigned dpi) {
  if (!dpi) return;
  scale_ = dpi / double(kBaseDpi);
  pointer_.ForDpi(dpi);
  if (boxes_) boxes_->Rescale(scale_);
  if (mouse_) mouse_->SetScale(scale_);
}

void FormWindow::KeepPlace() {
  // The hit test measures the drag strip from the form's place on the screen.
  RECT r{};
  if (!window_ || !GetWindowRect(window_, &r)) return;
  form_.Bounds.left = static_cast<int>(std::lround(r.left / scale_));
  form_.Bounds.top = static_cast<int>(std::lround(r.top / scale_));
}

void FormWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  if (buffer_.Fit(client.right, client.bottom)) {
    {
      GdiCanvas canvas(buffer_, fonts_, scale_, ui::KeyColour(form_));
      PaintForm(canvas, form_, paint.rcPaint, [this](const vcl::TControl& control) {
        ui::ControlState state = mouse_ ? mouse_->StateOf(control) : ui::ControlState{};
        state.focus_mark = focus_ && focus_->Marked(control);
        return state;
      });
    }
    GdiFlush();
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer_.Dc(), r.left, r.top,
           SRCCOPY);
  }
  EndPaint(window_, &paint);
}

void FormWindow::Repaint(const vcl::TControl& control) {
  if (!window_) return;
  const RECT r = DeviceRect(control, scale_);
  InvalidateRect(window_, &r, FALSE);
}

void FormWindow::AskFocusCheck() {
  if (!window_ || focus_check_asked_) return;
  focus_check_asked_ = PostMessageW(window_, kCheckFocus, 0, 0) != FALSE;
}

void FormWindow::Changed(vcl::TControl& control, vcl::ControlProperty what) {
  if (!window_) return;
  const bool edit = control.Kind() == vcl::ControlKind::Edit;
  switch (what) {
    case vcl::ControlProperty::Caption:
      if (edit) {
        boxes_->TextChanged(control);
      } else {
        Repaint(control);
      }
      break;
    case vcl::ControlProperty::Enabled:
      if (edit) EnableWindow(boxes_->BoxOf(control), control.Enabled());
      if (!control.Enabled()) mouse_->Forget(control);
      Repaint(control);
      AskFocusCheck();
      break;
    case vcl::ControlProperty::Visible:
      if (!control.Visible()) mouse_->Forget(control);
      Repaint(control);
      boxes_->UpdateShowing([this] { return !focus_->Drawn(); });
      AskFocusCheck();
      break;
    case vcl::ControlProperty::Picture:
      Repaint(control);
      break;
    case vcl::ControlProperty::Bounds:
      InvalidateRect(window_, nullptr, FALSE);
      if (edit) boxes_->Moved(control);
      break;
  }
}

}  // namespace winview

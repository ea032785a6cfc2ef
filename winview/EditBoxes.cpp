#include "winview/EditBoxes.h"

#include <algorithm>
#include <string_view>

#include "ui/Canvas.h"
#include "ui/ControlLooks.h"
#include "ui/ControlPlaces.h"
#include "ui/EditRules.h"
#include "winview/Accessible.h"
#include "winview/WinText.h"

namespace winview {
namespace {

// Capitals by Windows' own rules, the same whatever the user's language
// (the Linux build's are Unicode's, which do not depend on it either).
std::u16string UpperCase(std::u16string_view text) {
  if (text.empty()) return {};
  const std::wstring in = FromU16(text);
  const int size = static_cast<int>(in.size());
  const int needed = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, in.c_str(), size,
                                   nullptr, 0, nullptr, nullptr, 0);
  if (needed <= 0) return std::u16string(text);
  std::wstring out(static_cast<size_t>(needed), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, in.c_str(), size, out.data(), needed,
                nullptr, nullptr, 0);
  return ToU16(out);
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// Positions in a single-line box are 16-bit: past that many pixels it
// scrolls to wrong places, and Wine's box can go on seeking the caret for
// ever.
constexpr int kWidestLine = 0x7FFF;

// How many characters from the start of `text` take at most `pixels` in the
// box's font.
size_t FittingIn(HWND box, const std::wstring& text, int pixels) {
  HDC dc = GetDC(box);
  if (!dc) return text.size();
  const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  INT fit = 0;
  SIZE size{};
  const BOOL measured = GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()),
                                              pixels, &fit, nullptr, &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(box, dc);
  return measured ? static_cast<size_t>(fit) : text.size();
}

// Whether the box laid out the `length` characters it holds: where it could
// not (Wine's box lays a line out in at most 255 runs of one script, and an
// answer of short words makes two a word), every character stands at the
// start and none is drawn.
bool LaidOut(HWND box, size_t length) {
  if (length < 2) return true;
  return SendMessageW(box, EM_POSFROMCHAR, 0, 0) !=
         SendMessageW(box, EM_POSFROMCHAR, length - 1, 0);
}

// The pixels a text may take in the box, with a box's width to spare for
// where it is scrolled to.
int Room(HWND box) {
  RECT client{};
  GetClientRect(box, &client);
  return std::max(kWidestLine - 2 * static_cast<int>(client.right - client.left), 1024);
}

// Gives `text` to the box, cut to the longest start of it that the box lays
// out, and returns what the box holds. Copying everything shown still copies
// the whole text.
std::wstring GiveText(HWND box, std::wstring text) {
  text.resize(std::min(text.size(), FittingIn(box, text, Room(box))));
  SetWindowTextW(box, text.c_str());
  if (LaidOut(box, text.size())) return text;
  size_t good = 1, bad = text.size();  // one character is always laid out
  while (bad - good > 1) {
    const size_t middle = good + (bad - good) / 2;
    SetWindowTextW(box, text.substr(0, middle).c_str());
    (LaidOut(box, middle) ? good : bad) = middle;
  }
  text.resize(good);
  SetWindowTextW(box, text.c_str());
  return text;
}

bool PutOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool done = false;
  if (memory) {
    if (void* data = GlobalLock(memory)) {
      std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(data));
      GlobalUnlock(memory);
      done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

}  // namespace

EditBoxes::EditBoxes(vcl::TForm& form, HWND window, Fonts& fonts, double scale)
    : parent_(window), fonts_(fonts), scale_(scale) {
  int id = 100;
  for (const auto& component : form.Components()) {
    vcl::TControl& record = *component;
    if (record.Kind() != vcl::ControlKind::Edit) continue;
    auto box = std::make_unique<Box>();
    box->owner = this;
    box->record = &record;
    box->id = id++;
    const ui::EditBoxStyle rules = ui::EditBoxStyleOf(record);
    box->read_only = rules.read_only;
    box->upper_case = rules.upper_case;
    box->max_length = rules.max_length;
    boxes_.push_back(std::move(box));
    if (record.Showing()) Make(*boxes_.back());
  }
}

// A box's window is made when its record first shows. The boxes lie on pages
// under the board that start hidden, so a start makes none, and the common
// controls, whose loading and classes cost Wine a good part of a start, load
// with the first box.
void EditBoxes::Make(Box& box) {
  static const bool loaded = [] {
    // The edit boxes in the looks of the system's common controls (version
    // 6, which the program's manifest asks for).
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)loaded;  // without them the box is the system's plain one
  const vcl::TControl& record = *box.record;
  DWORD style = WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
  if (box.read_only) style |= ES_READONLY;
  if (record.Showing()) style |= WS_VISIBLE;
  if (!record.Enabled()) style |= WS_DISABLED;
  const ui::DeviceRect r = ui::ToDevice(ui::WindowRect(record), scale_);
  box.window = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
      parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(box.id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent_, GWLP_HINSTANCE)), nullptr);
  if (!box.window) return;
  SendMessageW(box.window, WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_.Get(ui::EffectiveFont(record), scale_)), FALSE);
  // The box's own limit would cut a paste before the checks have dropped
  // what it does not keep; the checks keep the record's limit.
  SendMessageW(box.window, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  SetWindowSubclass(box.window, Procedure, 1, reinterpret_cast<DWORD_PTR>(&box));
  TextChanged(record);
}

EditBoxes::~EditBoxes() {
  for (const auto& box : boxes_) {
    if (IsWindow(box->window)) RemoveWindowSubclass(box->window, Procedure, 1);
  }
}

EditBoxes::Box* EditBoxes::Find(HWND window) const {
  if (!window) return nullptr;  // no box, or one not made yet
  for (const auto& box : boxes_) {
    if (box->window == window) return box.get();
  }
  return nullptr;
}

HWND EditBoxes::BoxOf(const vcl::TControl& record) const {
  for (const auto& box : boxes_) {
    if (box->record == &record) return box->window;
  }
  return nullptr;
}

vcl::TControl* EditBoxes::RecordOf(HWND window) const {
  const Box* box = Find(window);
  return box ? box->record : nullptr;
}

void EditBoxes::TextChanged(const vcl::TControl& record) {
  for (const auto& box : boxes_) {
    if (box->record != &record || !box->window) continue;
    std::wstring text = FromU16(ui::ShownUtf16(record.Text()));
    if (text == box->current) return;
    setting_ = true;
    text = GiveText(box->window, std::move(text));
    // The answer is read from its first word.
    SendMessageW(box->window, EM_SETSEL, 0, 0);
    SendMessageW(box->window, EM_SCROLLCARET, 0, 0);
    setting_ = false;
    box->current = std::move(text);
  }
}

void EditBoxes::UpdateShowing(const std::function<bool()>& focus_is_free) {
  const HWND focus = GetFocus();
  const ui::FocusParking::Step step =
      parking_.ShowingChanged(RecordOf(focus), focus == parent_ && focus_is_free());
  if (step.what == ui::FocusParking::Step::ToWindow) SetFocus(parent_);
  for (const auto& box : boxes_) {
    const bool showing = box->record->Showing();
    if (!box->window) {
      if (showing) Make(*box);
      continue;
    }
    if (showing == (IsWindowVisible(box->window) != FALSE)) continue;
    ShowWindow(box->window, showing ? SW_SHOWNA : SW_HIDE);
  }
  if (step.what == ui::FocusParking::Step::BackToControl) {
    if (const HWND box = BoxOf(*step.control)) SetFocus(box);
  }
}

void EditBoxes::Rescale(double scale) {
  scale_ = scale;
  for (const auto& box : boxes_) {
    if (!box->window) continue;  // made at the new scale when it first shows
    SendMessageW(box->window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_.Get(ui::EffectiveFont(*box->record), scale)),
                 FALSE);
    Moved(*box->record);
  }
}

void EditBoxes::Moved(const vcl::TControl& record) {
  const HWND window = BoxOf(record);
  if (!window) return;
  const ui::DeviceRect r = ui::ToDevice(ui::WindowRect(record), scale_);
  MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

bool EditBoxes::Command(WPARAM wparam, LPARAM lparam) {
  Box* box = Find(reinterpret_cast<HWND>(lparam));
  if (!box) return false;
  if (HIWORD(wparam) == EN_CHANGE && !setting_) Edited(*box);
  return true;
}

// The player changed the text: what the box keeps of it goes into the box,
// with the caret after what was put in, and into the record.
void EditBoxes::Edited(Box& box) {
  if (box.read_only) {
    // Nothing the player does changes a read-only box; a text put in from
    // outside gives way to the record's again.
    const std::wstring shown = box.current;
    box.current.clear();
    setting_ = true;
    SetWindowTextW(box.window, shown.c_str());
    setting_ = false;
    box.current = shown;
    return;
  }
  const std::wstring typed = WindowText(box.window);
  DWORD start = 0, end = 0;
  SendMessageW(box.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const ui::EditedText kept = ui::EditBoxText(ToU16(typed), end, ToU16(box.current), box.upper_case,
                                              box.max_length, UpperCase);
  std::wstring text = FromU16(kept.text);
  if (text != typed) {
    setting_ = true;
    SetWindowTextW(box.window, text.c_str());
    SendMessageW(box.window, EM_SETSEL, kept.caret, kept.caret);
    setting_ = false;
  }
  if (text == box.current) return;
  box.current = text;
  box.record->SetText(ToAnsi(text));
}

void EditBoxes::CopySelection(const Box& box) const {
  DWORD start = 0, end = 0;
  SendMessageW(box.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const std::u16string copied =
      ui::CopiedText(box.record->Text(), ToU16(WindowText(box.window)), start, end);
  if (!copied.empty()) PutOnClipboard(box.window, FromU16(copied));
}

HBRUSH EditBoxes::ReadOnlyColours(HDC dc, HWND window) const {
  const Box* box = Find(window);
  if (!box || !box->read_only) return nullptr;
  // A read-only box keeps the ground of a box that can be written in: its
  // text is the finder's answer, to be read, not a disabled field.
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(COLOR_WINDOW);
}

LRESULT CALLBACK EditBoxes::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data) {
  Box& box = *reinterpret_cast<Box*>(data);
  switch (message) {
    case WM_COPY:
      // Ctrl+C and the context menu's Copy both come here.
      box.owner->CopySelection(box);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (box.owner->mouse_pressed_) box.owner->mouse_pressed_();
      break;
    case WM_SETFONT: {
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      // A larger font can take the text past the box's positions.
      if (FittingIn(window, box.current, Room(window)) < box.current.size()) {
        box.current.clear();
        box.owner->TextChanged(*box.record);
      }
      return result;
    }
    case WM_GETOBJECT:
      // Named by its label, for a reader that walks the windows.
      if (LRESULT r = AnswerEditGetObject(*box.record, window, wparam, lparam)) return r;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, Procedure, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace winview

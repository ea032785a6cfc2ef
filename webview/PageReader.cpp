/*
 * Keeps one page element for the form and one for each of its components in step with the records.
 * The platform's shown callback runs Start, which fixes the numbering as positions in controls_
 * and makes the elements; calls from the page then come back by those numbers through RecordAt.
 * Later record changes and focus moves only ask for one Update, which compares with given_ and
 * placed_ and sends the differences.
 */
#include "webview/PageReader.h"

#include <algorithm>
#include <map>
#include <string>

#include "ui/ControlPlaces.h"
#include "ui/ControlTraits.h"
#include "vcl/Cp1251.h"
#include "webview/PageCalls.h"
#include "webview/ReaderCalls.h"

namespace webview {
namespace {

// Each control's place in the order the board paints them, back to front:
// a parent before its children, a later sibling of ui::PaintOrder over an
// earlier one.
void StackFrom(const vcl::TControl& parent, std::map<const vcl::TControl*, int>& stack) {
  // A panel, a label on it and the panel's next sibling get 0, 1 and 2: the size is read before
  // the insert.
  for (const vcl::TControl* child : ui::PaintOrder(parent)) {
    stack.emplace(child, static_cast<int>(stack.size()));
    StackFrom(*child, stack);
  }
}

}  // namespace

PageReader::PageReader(WebPlatform& platform) : platform_(platform) {
  platform.OnShown([this](vcl::TForm& form) { Start(form); });
  platform.OnChange([this](vcl::TControl&, vcl::ControlProperty) { Changed(); });
}

PageReader::~PageReader() = default;

void PageReader::Start(vcl::TForm& form) {
  form_ = &form;
  for (const auto& component : form.Components()) controls_.push_back(component.get());
  // One slot more than there are controls: the form, numbered -1, uses slot 0.
  given_.assign(controls_.size() + 1, Attributes{});
  // A rectangle of negative size means not placed yet, so the first Update sees a difference.
  placed_.assign(controls_.size(), vcl::TRect{-1, -1, -1, -1});
  std::map<const vcl::TControl*, int> stack;
  StackFrom(form, stack);
  velmor_reader_make(-1, AriaRoleOf(ui::ReaderViewOf(form).role).element, 0);
  for (size_t i = 0; i < controls_.size(); ++i) {
    const auto place = stack.find(controls_[i]);
    // Painted controls start at 1, above the form's 0; one that the paint walk didn't reach gets 0
    // too.
    velmor_reader_make(static_cast<int>(i),
                       AriaRoleOf(ui::ReaderViewOf(*controls_[i]).role).element,
                       place == stack.end() ? 0 : place->second + 1);
  }
  announcer_ = std::make_unique<ui::PressAnnouncer>(
      form, ui::PressAnnouncer::Hooks{[](const vcl::AnsiString& said) {
                                        velmor_page_say(vcl::cp1251::ToUtf8(said).c_str());
                                      },
                                      {},
                                      {}});
  // The move is only noted here; Update passes it to the page.
  platform_.Focus().OnMoved([this] {
    focus_moved_ = true;
    Changed();
  });
  // The keys may have moved the focus before the elements were made.
  focus_moved_ = platform_.Focus().Focused() != nullptr;
  Update();
}

void PageReader::Changed() {
  // Changes before Start need no note, as Start ends with a full Update.
  if (pending_ || !form_) return;
  // A press changes many records at once: the elements follow once it is
  // over, before the page next runs anything of its own.
  pending_ = true;
  velmor_reader_later();
}

vcl::TControl* PageReader::RecordAt(int index) const {
  if (index == -1) return form_;
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

int PageReader::IndexOf(const vcl::TControl* control) const {
  // The form, null and an unknown control all give -1, which velmor_reader_focus takes as the
  // board.
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

bool PageReader::Press(int index) {
  vcl::TControl* control = RecordAt(index);
  if (!control || control == form_) return false;
  // As a desktop reader's action: only where it has one, and only as far as
  // a click reaches.
  if (ui::ReaderViewOf(*control).default_action.empty()) return false;
  if (!ui::PressControl(*control)) return false;
  platform_.Focus().Check();
  return true;
}

void PageReader::FocusCame(int index) {
  vcl::TControl* control = RecordAt(index);
  if (!control) return;
  // Focus on the form's element means that no control has it.
  platform_.Focus().MoveTo(control == form_ ? nullptr : control);
}

void PageReader::FocusLeft(int index) {
  PageFocus& focus = platform_.Focus();
  vcl::TControl* control = RecordAt(index);
  // If the focus has already gone to another control, a late leave must not clear it.
  if (control && control != form_ && focus.Focused() == control) focus.MoveTo(nullptr);
}

void PageReader::Update() {
  // Cleared first, so that a change from here on can ask for another Update.
  pending_ = false;
  if (!form_) return;
  const vcl::TControl* focused = platform_.Focus().Focused();
  const auto give = [this](int index, const Attributes& attributes) {
    Attributes& given = given_[static_cast<size_t>(index + 1)];
    if (attributes == given) return;
    const char* names[kAttributeCount];
    const char* values[kAttributeCount];
    for (int a = 0; a < kAttributeCount; ++a) {
      names[a] = AttributeName(static_cast<Attribute>(a));
      const auto& value = attributes[static_cast<size_t>(a)];
      // These pointers reach into `attributes`, which outlives the call below.
      values[a] = value ? value->c_str() : nullptr;
    }
    velmor_reader_set(index, names, values, kAttributeCount);
    given = attributes;
  };
  ui::ReaderContext frame;
  frame.focused = focused == nullptr;
  give(-1, AriaAttributes(ui::ReaderViewOf(*form_, frame)));
  const double width = form_->Bounds.width, height = form_->Bounds.height;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const vcl::TControl& control = *controls_[i];
    ui::ReaderContext context;
    context.focused = focused == &control;
    const ui::ReaderView view = ui::ReaderViewOf(control, context);
    give(static_cast<int>(i), AriaAttributes(view));
    const vcl::TRect r = ui::WindowRect(control);
    // A form without size is skipped before the division, and placed_ stays as it was, so a later
    // Update tries again.
    if (r == placed_[i] || width <= 0 || height <= 0) continue;
    placed_[i] = r;
    // The division is in doubles: left 50 on a form 400 wide gives 12.5.
    velmor_reader_place(static_cast<int>(i), r.left * 100 / width, r.top * 100 / height,
                        r.width * 100 / width, r.height * 100 / height);
  }
  if (focus_moved_) {
    // Reset before the call, so that a move noted during it is not lost.
    focus_moved_ = false;
    velmor_reader_focus(IndexOf(focused));
  }
}

}  // namespace webview

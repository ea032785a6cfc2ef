#pragma once

#include <memory>
#include <vector>

#include "ui/PressAnnouncer.h"
#include "vcl/Form.h"
#include "webview/AccessibleRoles.h"
#include "webview/WebPlatform.h"

// The reader's structure beside the canvas: an element of the page's own for
// every control (webview/page_reader.js), inside the page's <main>, each
// over the control it stands for, placed in hundredths of the form's size so
// that it stays there at whatever size the board is shown, and as
// ui::ReaderViewOf says it is to a reader (webview/AccessibleRoles). Its
// default action presses as a desktop reader's does. The page's real focus
// follows the board's (PageFocus); what a press announces reaches the page's
// live region.
namespace webview {

class PageReader {
 public:
  // Starts with the form, and follows its records from then on.
  explicit PageReader(WebPlatform& platform);
  ~PageReader();
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  // The record of the element numbered `index` (creation order; -1 the
  // form); nullptr for none.
  vcl::TControl* RecordAt(int index) const;
  int IndexOf(const vcl::TControl* control) const;

  // The element's default action: true when it pressed its control.
  bool Press(int index);
  // The page's focus came to the element, or left it for somewhere outside
  // the board's elements.
  void FocusCame(int index);
  void FocusLeft(int index);
  // Brings the elements up to the records: only those that changed.
  void Update();

 private:
  void Start(vcl::TForm& form);
  void Changed();

  WebPlatform& platform_;
  vcl::TForm* form_ = nullptr;
  std::vector<vcl::TControl*> controls_;
  std::vector<Attributes> given_;
  std::vector<vcl::TRect> placed_;
  bool focus_moved_ = false;
  bool pending_ = false;
  std::unique_ptr<ui::PressAnnouncer> announcer_;
};

}  // namespace webview

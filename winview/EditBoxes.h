#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/EditRules.h"
#include "vcl/Form.h"
#include "winview/Fonts.h"
#include "winview/Win32.h"

// The edit boxes are Windows' own EDIT controls, child windows of the form's
// window, so that the caret, the selection, the clipboard and the context
// menu are the system's, in its language. The record holds the text; the box
// shows it and, when it is not read-only, writes back what the player types
// or pastes, after the same checks as on every system (ui/EditRules.h). Only
// what the player does goes back into the record, never a text the box was
// given.
//
// A box shows ui::ShownText, or less of it where the system's box cannot lay
// out so much on its line; copying puts ui::CopiedText on the clipboard.
namespace winview {

class EditBoxes {
 public:
  // A box for every edit record of `form` in `window`, in creation order,
  // which is the order Tab goes through them; each box's window is made
  // when its record first shows.
  EditBoxes(vcl::TForm& form, HWND window, Fonts& fonts, double scale);
  ~EditBoxes();
  EditBoxes(const EditBoxes&) = delete;
  EditBoxes& operator=(const EditBoxes&) = delete;

  // nullptr for a box whose record has not shown yet.
  HWND BoxOf(const vcl::TControl& record) const;
  // The record a box shows; nullptr for any other window.
  vcl::TControl* RecordOf(HWND box) const;

  // The record's text changed.
  void TextChanged(const vcl::TControl& record);
  // Something was shown or hidden: each box shows with its page, and the
  // focus of a box that hides goes where ui::FocusParking says (back with the
  // page if `focus_is_free()` says no control the window draws took it).
  void UpdateShowing(const std::function<bool()>& focus_is_free);
  // The record moved or was resized.
  void Moved(const vcl::TControl& record);
  // The window went to a monitor of another resolution: every box placed,
  // sized and given its font at `scale` device pixels to a window pixel.
  void Rescale(double scale);

  // WM_COMMAND from a box; true when it was one.
  bool Command(WPARAM wparam, LPARAM lparam);
  // WM_CTLCOLORSTATIC from a read-only box: the brush of its ground, or
  // nullptr for any other window.
  HBRUSH ReadOnlyColours(HDC dc, HWND box) const;

  // Called when a mouse button goes down in a box.
  void SetMousePressedHandler(std::function<void()> handler) {
    mouse_pressed_ = std::move(handler);
  }

 private:
  struct Box {
    EditBoxes* owner;
    vcl::TControl* record;
    int id;                 // the child window's
    HWND window = nullptr;  // until the box first shows
    bool read_only;
    bool upper_case;
    size_t max_length;
    std::wstring current;  // the text as it stands, against which a change is seen
  };

  void Make(Box& box);
  void Edited(Box& box);
  void CopySelection(const Box& box) const;
  Box* Find(HWND window) const;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR id, DWORD_PTR data);

  HWND parent_;
  Fonts& fonts_;
  double scale_;
  std::vector<std::unique_ptr<Box>> boxes_;
  std::function<void()> mouse_pressed_;
  ui::FocusParking parking_;
  bool setting_ = false;  // the text is being given to a box, not typed
};

}  // namespace winview

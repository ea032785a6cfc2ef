#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/AnsiString.h"
#include "vcl/Picture.h"
#include "vcl/Strings.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

enum class TMouseButton { Left, Right, Middle };
enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};
using TShiftState = unsigned;

// The flag of a shift state that says `button` is held.
constexpr TShiftState ButtonFlag(TMouseButton button) {
  switch (button) {
    case TMouseButton::Right:
      return ssRight;
    case TMouseButton::Middle:
      return ssMiddle;
    default:
      return ssLeft;
  }
}

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

enum class ControlKind {
  Form,
  SpeedButton,
  Panel,
  Label,
  StaticText,
  Edit,
  Memo,
  Image,
  Shape,
  Bevel
};

struct TFont {
  std::string name;  // ASCII family name, e.g. "Courier New"
  int height = 0;    // character height in pixels
  bool bold = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// What a renderer must redraw after the logic changed a record.
enum class ControlProperty { Caption, Enabled, Visible, Picture, Bounds };

class TControl;

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void ControlChanged(TControl& control, ControlProperty what) = 0;
};

class TComponent : public TObject {
 public:
  TComponent(std::string name, TComponent* owner) : name_(std::move(name)), owner_(owner) {}
  const std::string& Name() const { return name_; }
  TComponent* Owner() const { return owner_; }

  int Tag = 0;

 private:
  std::string name_;
  TComponent* owner_;
};

struct TRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// One control of a form: the state the game reads and writes, where the
// control stands, and the looks a renderer needs. The logic changes state
// only through the setters, which tell the renderer.
class TControl : public TComponent {
 public:
  TControl(std::string name, TComponent* owner, ControlKind kind)
      : TComponent(std::move(name), owner), kind_(kind) {}

  ControlKind Kind() const { return kind_; }
  TControl* Parent() const { return parent_; }
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Children() const { return children_; }

  TRect Bounds;
  TFont Font;
  // An image with AutoSize takes the size of each picture it is given.
  bool AutoSize = false;
  // Looks that only the renderer reads (colours, bevels, alignment...), as
  // the form description gives them.
  std::map<std::string, std::string> Style;
  // The value the description gives a style, or nullptr when it gives none.
  const std::string* StyleValue(const std::string& key) const;
  bool StyleIs(const std::string& key, std::string_view value) const;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(AnsiString caption);
  // An edit box's text is its caption.
  const AnsiString& Text() const { return caption_; }
  void SetText(AnsiString text) { SetCaption(std::move(text)); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The control's own flag: a control on a hidden panel keeps it.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible and every parent visible.
  bool Showing() const;

  const TPicture& Picture() const { return picture_; }
  void SetPicture(TPicture picture);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  void SetObserver(ControlObserver* observer) { observer_ = observer; }

 private:
  void Notify(ControlProperty what);

  ControlKind kind_;
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  AnsiString caption_;
  bool enabled_ = true;
  bool visible_ = true;
  TPicture picture_;
  ControlObserver* observer_ = nullptr;
};

// Controls that are windows of their own; the others are drawn on their
// parent, and so always lie behind its windowed controls.
inline bool IsWindowed(ControlKind kind) {
  return kind == ControlKind::Form || kind == ControlKind::Panel ||
         kind == ControlKind::StaticText || kind == ControlKind::Edit || kind == ControlKind::Memo;
}

class TMemo : public TControl {
 public:
  TMemo(std::string name, TComponent* owner)
      : TControl(std::move(name), owner, ControlKind::Memo) {}
  TStrings Lines;
};

}  // namespace vcl

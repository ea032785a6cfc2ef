/*
 * Parses a form description line by line and applies it to the form at once, without building a
 * tree first. Run splits the text, Line tells objects, ends and properties apart, and Property
 * converts each value and stores it in the innermost open object. Nesting is followed with a stack
 * of open controls, whose bottom entry is the form. Any error throws out of the whole read, and
 * what was already applied to the form stays.
 */
#include "vcl/FormReader.h"

#include <charconv>
#include <string>
#include <vector>

#include "vcl/Cp1251.h"
#include "vcl/Form.h"
#include "vcl/Resources.h"

namespace vcl {
namespace {

// Strips the carriage return too, so descriptions with CRLF line ends read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

struct KindName {
  std::string_view class_name;
  ControlKind kind;
};
constexpr KindName kKinds[] = {
    {"TSpeedButton", ControlKind::SpeedButton},
    {"TPanel", ControlKind::Panel},
    {"TLabel", ControlKind::Label},
    {"TStaticText", ControlKind::StaticText},
    {"TEdit", ControlKind::Edit},
    {"TMemo", ControlKind::Memo},
    {"TImage", ControlKind::Image},
    {"TShape", ControlKind::Shape},
    {"TBevel", ControlKind::Bevel},
};

class Reader {
 public:
  Reader(TForm& form, std::string_view text) : form_(form), text_(text) {}

  void Run() {
    size_t pos = 0;
    // With <= an empty text still counts as one line; after the last line pos is size + 1, which
    // ends the loop.
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      // Counted before the line is handled, so errors number lines from 1; the two checks after
      // the loop report the last line.
      ++line_number_;
      Line(Trim(text_.substr(pos, end - pos)));
      pos = end + 1;
    }
    if (!open_.empty()) Fail("'end' missing");
    if (!seen_form_) Fail("no form object");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormDescriptionError("form description, line " + std::to_string(line_number_) + ": " +
                               what);
  }

  void Line(std::string_view line) {
    // Comments need a line of their own: after a value, the slashes would be taken as part of it.
    if (line.empty() || line.starts_with("//")) return;
    if (line.starts_with("object ")) return Object(line.substr(7));
    if (line == "end") {
      if (open_.empty()) Fail("'end' without 'object'");
      open_.pop_back();
      return;
    }
    if (open_.empty()) Fail("property outside any object");
    // Only the first '=' splits the line, so a quoted text may contain more of them.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) Fail("expected 'Name = value'");
    Property(*open_.back(), Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }

  void Object(std::string_view header) {
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos) Fail("expected 'object Name: Class'");
    const std::string name(Trim(header.substr(0, colon)));
    const std::string_view class_name = Trim(header.substr(colon + 1));
    // An object at the outermost level can only be the form, which the caller has already made; it
    // is matched by name and its class is not checked.
    if (open_.empty()) {
      if (seen_form_) Fail("a second form object");
      if (!SameName(name, form_.Name())) Fail("the form is named " + form_.Name());
      seen_form_ = true;
      open_.push_back(&form_);
      return;
    }
    if (form_.FindComponent(name)) Fail("duplicate name " + name);
    std::unique_ptr<TControl> control;
    // Made as a real TMemo, since Lines.Resource later finds its lines through a dynamic_cast.
    if (class_name == "TMemo") {
      control = std::make_unique<TMemo>(name, &form_);
    } else {
      for (const auto& [cls, kind] : kKinds) {
        if (cls == class_name) control = std::make_unique<TControl>(name, &form_, kind);
      }
    }
    if (!control) Fail("unknown class " + std::string(class_name));
    control->SetParent(open_.back());
    // The form takes ownership, while the stack and the parent keep plain pointers. These stay
    // valid because the form's vector moves only the owning pointers, not the controls.
    open_.push_back(&form_.Adopt(std::move(control)));
  }

  int Integer(std::string_view value) {
    int result = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    // The whole value has to be a number that fits an int: -5 passes, while 12px, +5 and an empty
    // value fail.
    if (ec != std::errc() || end != value.data() + value.size()) Fail("expected a number");
    return result;
  }

  bool Boolean(std::string_view value) {
    if (value == "True") return true;
    if (value == "False") return false;
    Fail("expected True or False");
  }

  std::string Utf8String(std::string_view value) {
    if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') Fail("expected 'text'");
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
      if (value[i] == '\'') {
        // A quote inside the text must be followed by a second one, which is skipped: 'a''b' gives
        // a'b. The size test keeps the closing quote from serving as that second one, so '''
        // fails.
        if (value[i + 1] != '\'' || i + 2 >= value.size()) Fail("stray quote");
        ++i;
      }
      out += value[i];
    }
    return out;
  }

  std::string_view Resource(std::string_view value) {
    const std::string name = Utf8String(value);
    const auto data = FindResource(name);
    if (!data) Fail("no resource " + name);
    return *data;
  }

  TPicture Picture(std::string_view value) {
    Resource(value);  // names a missing file plainly
    auto picture = TPicture::FromResource(Utf8String(value));
    if (!picture) Fail("not a picture");
    return *std::move(picture);
  }

  // Copies the handler into the slot, so the binding does not depend on the form's handler list
  // afterwards.
  template <class Event>
  void Bind(Event& slot, const Event* handler, std::string_view value) {
    if (!handler) Fail("no published handler " + std::string(value));
    slot = *handler;
  }

  void Property(TControl& c, std::string_view key, std::string_view value) {
    if (key == "Left") {
      c.Bounds.left = Integer(value);
    } else if (key == "Top") {
      c.Bounds.top = Integer(value);
    } else if (key == "Width" || key == "ClientWidth") {
      c.Bounds.width = Integer(value);
    } else if (key == "Height" || key == "ClientHeight") {
      c.Bounds.height = Integer(value);
    } else if (key == "Caption" || key == "Text") {
      c.SetCaption(cp1251::FromUtf8(Utf8String(value)));
    } else if (key == "Enabled") {
      c.SetEnabled(Boolean(value));
    } else if (key == "Visible") {
      c.SetVisible(Boolean(value));
    } else if (key == "AutoSize") {
      // Only sets the flag. For an image to take its picture's size this line has to come before
      // Picture, and a Width or Height after Picture overrides that size.
      c.AutoSize = Boolean(value);
    } else if (key == "Tag") {
      c.Tag = Integer(value);
    } else if (key == "Font.Name") {
      c.Font.name = Utf8String(value);
    } else if (key == "Font.Height") {
      c.Font.height = Integer(value);
    } else if (key == "Font.Style") {
      if (value != "[]" && value != "[fsBold]") Fail("font style is [] or [fsBold]");
      c.Font.bold = value == "[fsBold]";
    } else if (key == "Picture" || key == "Glyph") {
      c.SetPicture(Picture(value));
    } else if (key == "Lines.Resource") {
      auto* memo = dynamic_cast<TMemo*>(&c);
      if (!memo) Fail("only a memo has lines");
      Lines(*memo, Resource(value));
    } else if (key == "OnClick") {
      // Handler names are matched exactly, case included, unlike the names of components.
      Bind(c.OnClick, form_.PublishedNotify(value), value);
    } else if (key == "OnCreate") {
      if (&c != &form_) Fail("only the form has OnCreate");
      Bind(form_.OnCreate, form_.PublishedNotify(value), value);
    } else if (key == "OnMouseDown") {
      Bind(c.OnMouseDown, form_.PublishedMouse(value), value);
    } else if (key == "OnMouseUp") {
      Bind(c.OnMouseUp, form_.PublishedMouse(value), value);
    } else {
      // Kept as written, with any quotes still around it and no conversion to Windows-1251; a
      // repeated key keeps the last value.
      c.Style[std::string(key)] = std::string(value);
    }
  }

  // One line of Windows-1251 text a line of the memo, as they stand.
  static void Lines(TMemo& memo, std::string_view bytes) { memo.Lines.AddText(bytes); }

  TForm& form_;
  std::string_view text_;
  // The objects not yet ended, outermost first; properties go to the last one, which is also the
  // parent of the next object.
  std::vector<TControl*> open_;
  // Stays true after the form's own end, which is how a second outermost object is told from the
  // first.
  bool seen_form_ = false;
  int line_number_ = 0;
};

}  // namespace

void ReadForm(TForm& form, std::string_view description) {
  Reader(form, description).Run();
}

}  // namespace vcl

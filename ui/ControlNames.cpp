#include "ui/ControlNames.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/Cp1251.h"
#include "vcl/Form.h"

namespace ui {

using vcl::AnsiString;
using vcl::ControlKind;
using vcl::TControl;

namespace {

// Controls whose caption does not say what they do (UTF-8).
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kNames{{
    {"Image2", "Закрыть"},
    {"Back", "Предыдущая страница"},
    {"Next", "Следующая страница"},
}};

// Each edit box and the label in front of it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kLabels{{
    {"Edit1", "Label7"},
    {"Edit2", "Label8"},
}};

// A style's text as the description writes it, 'between quotes' with a
// quote doubled inside, as UTF-8; a value without quotes as it stands.
std::string UnquotedUtf8(const std::string& value) {
  if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') return value;
  std::string out;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    out += value[i];
    if (value[i] == '\'' && value[i + 1] == '\'') ++i;
  }
  return out;
}

const TControl* Sibling(const TControl& control, std::string_view name) {
  const auto* form = dynamic_cast<const vcl::TForm*>(control.Owner());
  return form ? form->FindControl(name) : nullptr;
}

// Spaces as a reader trims them from the ends of a name: the ASCII ones and
// the no-break space (0xA0 in Windows-1251).
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) == 0xA0;
}

// A label's text as the name of what it labels: "Буквы:" names "Буквы".
AnsiString LabelName(const TControl& label) {
  AnsiString name = ControlName(label);
  while (!name.empty() && name.back() == ':') name.pop_back();
  size_t begin = 0;
  size_t end = name.size();
  while (begin < end && IsSpace(name[begin])) ++begin;
  while (end > begin && IsSpace(name[end - 1])) --end;
  return name.substr(begin, end - begin);
}

// A panel without a caption of its own speaks for its one label.
const TControl& PanelSpeaker(const TControl& panel) {
  if (!panel.Caption().empty()) return panel;
  const TControl* label = nullptr;
  for (const TControl* child : panel.Children()) {
    if (child->Kind() != ControlKind::Label) continue;
    if (label) return panel;
    label = child;
  }
  return label ? *label : panel;
}

}  // namespace

AnsiString ControlName(const TControl& control) {
  for (const auto& [name, spoken] : kNames) {
    if (control.Kind() != ControlKind::Edit && control.Name() == name) {
      return vcl::cp1251::FromUtf8(spoken);
    }
  }
  switch (control.Kind()) {
    case ControlKind::SpeedButton:
    case ControlKind::Image: {
      const auto it = control.Style.find("AccessibleName");
      if (it != control.Style.end()) return vcl::cp1251::FromUtf8(UnquotedUtf8(it->second));
      return control.Kind() == ControlKind::SpeedButton ? control.Caption() : AnsiString();
    }
    case ControlKind::Label:
    case ControlKind::StaticText:
    case ControlKind::Form:
      return control.Caption();
    case ControlKind::Panel:
      return PanelSpeaker(control).Caption();
    case ControlKind::Edit: {
      const TControl* label = LabelOf(control);
      return label ? LabelName(*label) : AnsiString();
    }
    default:
      return {};
  }
}

AnsiString ControlDescription(const TControl& control) {
  const std::string* hint = control.StyleValue("Hint");
  return hint ? vcl::cp1251::FromUtf8(UnquotedUtf8(*hint)) : AnsiString();
}

const TControl* LabelOf(const TControl& edit) {
  if (edit.Kind() != ControlKind::Edit) return nullptr;
  for (const auto& [box, label] : kLabels) {
    if (edit.Name() == box) return Sibling(edit, label);
  }
  return nullptr;
}

const TControl* EditLabelledBy(const TControl& label) {
  for (const auto& [box, name] : kLabels) {
    if (label.Name() != name) continue;
    const TControl* edit = Sibling(label, box);
    return edit && edit->Kind() == ControlKind::Edit ? edit : nullptr;
  }
  return nullptr;
}

}  // namespace ui

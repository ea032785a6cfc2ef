/*
 * Writes the form's components as one flat JSON array, an object for each in the order of
 * Components(), however deeply they are nested. AppendJsonString does the quoting and takes text
 * that is already UTF-8, so captions are converted from cp1251 first.
 */
#include "webview/RecordsJson.h"

#include <cstdio>

#include "vcl/Cp1251.h"

namespace webview {
namespace {

// As the form's description names them.
const char* ClassName(vcl::ControlKind kind) {
  using vcl::ControlKind;
  switch (kind) {
    case ControlKind::Form:
      return "TForm";
    case ControlKind::SpeedButton:
      return "TSpeedButton";
    case ControlKind::Panel:
      return "TPanel";
    case ControlKind::Label:
      return "TLabel";
    case ControlKind::StaticText:
      return "TStaticText";
    case ControlKind::Edit:
      return "TEdit";
    case ControlKind::Memo:
      return "TMemo";
    case ControlKind::Image:
      return "TImage";
    case ControlKind::Shape:
      return "TShape";
    case ControlKind::Bevel:
      return "TBevel";
  }
  // Reached only by a kind with no case above; its class is then an empty string.
  return "";
}

}  // namespace

void AppendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string RecordsJson(const vcl::TForm& form) {
  std::string out = "[";
  for (const auto& component : form.Components()) {
    const vcl::TControl& c = *component;
    int left = c.Bounds.left, top = c.Bounds.top;
    // Bounds count from the parent, so the parents' offsets are added up to the form, whose own is
    // left out: a label at 5 in a panel at 20 comes out at 25.
    for (const vcl::TControl* p = c.Parent(); p && p != &form; p = p->Parent()) {
      left += p->Bounds.left;
      top += p->Bounds.top;
    }
    // Only the opening bracket is there before the first object, which so gets no comma.
    if (out.size() > 1) out += ',';
    out += "{\"name\":";
    AppendJsonString(out, c.Name());
    out += ",\"class\":\"" + std::string(ClassName(c.Kind())) + "\",\"caption\":";
    AppendJsonString(out, vcl::cp1251::ToUtf8(c.Caption()));
    out += ",\"showing\":" + std::string(c.Showing() ? "true" : "false");
    out += ",\"enabled\":" + std::string(c.Enabled() ? "true" : "false");
    out += ",\"left\":" + std::to_string(left) + ",\"top\":" + std::to_string(top);
    out += ",\"width\":" + std::to_string(c.Bounds.width) +
           ",\"height\":" + std::to_string(c.Bounds.height) + "}";
  }
  return out + "]";
}

}  // namespace webview

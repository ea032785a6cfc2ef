// The form-description reader, then the form it makes: created as the
// program creates it (so FormCreate deals a game), every handler run on
// every control that names one, and WM_NCHITTEST asked at points near the
// form and far from it. A malformed description is refused with
// FormDescriptionError, and one that lacks a control the game needs with
// std::logic_error; nothing else may go wrong.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/Main.h"
#include "vcl/FormReader.h"

namespace {

void Exercise(TForm1& form) {
  for (int round = 0; round < 2; ++round) {
    for (const auto& control : form.Components()) {
      vcl::TControl* c = control.get();
      for (auto button : {vcl::TMouseButton::Left, vcl::TMouseButton::Right}) {
        if (c->OnMouseDown) c->OnMouseDown(c, button, 0, 1, 1);
        if (c->OnMouseUp) c->OnMouseUp(c, button, 0, 1, 1);
      }
      if (c->OnClick) c->OnClick(c);
    }
  }
  // Points on and around the strip, the two ends of the 16 bits a message
  // carries, and two beyond them that it wraps: against a description's
  // Left and Top, which may be any int.
  for (int x : {INT16_MIN, -40000, -1, 0, 5, 10, 16, 21, 22, 400, 40000, INT16_MAX}) {
    vcl::TMessage message{vcl::WM_NCHITTEST, vcl::MakeLParam(x, x / 2), 0};
    form.Dispatch(message);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view description(reinterpret_cast<const char*>(data), size);
  TForm1 form(velmor::Random([] { return 7u; }));
  TForm1* const previous = Form1;
  Form1 = &form;
  try {
    form.CreateFromDescription(description);
    Exercise(form);
  } catch (const vcl::FormDescriptionError&) {
  } catch (const std::logic_error&) {
  }
  Form1 = previous;
  return 0;
}

/*
 * Keyboard focus moves are worked out from one fixed list of names, filtered on each call by what
 * the form can focus at that moment. Stepping looks for the current control among the live stops,
 * while moving on from a used-up control compares places in the full list, since that control may
 * no longer be a stop.
 */
#include "ui/FocusOrder.h"

#include <algorithm>

#include "ui/ControlTraits.h"

namespace ui {

const std::vector<std::string>& FocusOrder() {
  static const std::vector<std::string> order = [] {
    // Must stay first: StopAfterUsedUp recognises the panel by the front name.
    std::vector<std::string> o{"Panel6"};
    for (int n = 1; n <= 16; ++n) o.push_back("SpeedButton" + std::to_string(n));
    for (const char* name : {"SpeedButton17", "SpeedButton18", "SpeedButton19", "Edit1",
                             "SpeedButton20", "Edit2", "Back", "Next", "Image2"}) {
      o.push_back(name);
    }
    return o;
  }();
  return order;
}

std::vector<vcl::TControl*> TabStops(const vcl::TForm& form) {
  std::vector<vcl::TControl*> stops;
  for (const std::string& name : FocusOrder()) {
    vcl::TControl* control = form.FindControl(name);
    if (control && CanTakeFocus(*control)) stops.push_back(control);
  }
  return stops;
}

vcl::TControl* NextTabStop(const vcl::TForm& form, const vcl::TControl* current, bool forward) {
  const std::vector<vcl::TControl*> stops = TabStops(form);
  if (stops.empty()) return nullptr;
  const auto at = std::find(stops.begin(), stops.end(), current);
  // A null or unreachable `current` is not found, so it enters at an end.
  if (at == stops.end()) return forward ? stops.front() : stops.back();
  if (forward) return at + 1 == stops.end() ? stops.front() : *(at + 1);
  return at == stops.begin() ? stops.back() : *(at - 1);
}

vcl::TControl* StopAfterUsedUp(const vcl::TForm& form, const vcl::TControl* left) {
  const std::vector<vcl::TControl*> stops = TabStops(form);
  if (stops.empty()) return nullptr;
  // The success panel comes first in the order: when it is a stop, it is
  // the first one.
  if (stops.front()->Name() == FocusOrder().front()) return stops.front();
  const std::vector<std::string>& order = FocusOrder();
  const auto position = [&](const vcl::TControl* control) {
    // Null ranks past every name, as an unlisted control does, so the search below falls back to
    // the first stop.
    if (!control) return order.size();
    return static_cast<size_t>(std::find(order.begin(), order.end(), control->Name()) -
                               order.begin());
  };
  const size_t from = position(left);
  for (vcl::TControl* stop : stops) {
    // With SpeedButton3 left (place 3) and SpeedButton4 unreachable, SpeedButton5 (place 5) is
    // taken.
    if (position(stop) > from) return stop;
  }
  return stops.front();
}

}  // namespace ui

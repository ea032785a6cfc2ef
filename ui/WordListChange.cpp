#include "ui/WordListChange.h"

#include "ui/ControlTraits.h"

namespace ui {

bool DealAfterWordListChanged(vcl::TForm& form) {
  // Through the one press rule, so that a reader hears the new letters as
  // after any new game.
  vcl::TControl* new_game = form.FindControl("SpeedButton18");
  return new_game && PressControl(*new_game, PressReach::AnyPage);
}

}  // namespace ui

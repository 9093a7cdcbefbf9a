#include "game/Keys.h"

#include "core/Panel.h"
#include "screens/main/ExitDialog.h"

namespace game {

// A key stands for a release over the button it answers, so it acts as the button does:
// over the quit question its "no", over a panel its close button (core/Panel).
void pressBack(rt::World& w) {
  if (rt::Element* close = openPanelsClose(w))
    close->onRelease();
  else
    askToLeave(w, false);
}

void pressEnter(rt::World& w) {
  if (auto* yes = w.first<ExitYesButton>()) yes->onRelease();
}

}  // namespace game

#include "core/StartupReset.h"

#include "core/Game.h"
#include "core/Panels.h"

namespace game {

void StartupReset::onCreate() {
  persistent = true;  // it goes along with the move requested in the same frame
  setTimer(0, 5);
}

void StartupReset::onTimer(int) {
  destroy();
}

void StartupReset::onDestroy() {
  state().menu02tap = 1;
  // A story screen holds taps back itself until it ends (the first launch's intro).
  if (world().room().name == kMainRoom) uncoverShop(state());
  closeAllPanels(world(), true);
}

}  // namespace game

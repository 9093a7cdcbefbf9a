#include "core/StartupReset.h"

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
  state().backpanonoff = 0;
  closeAllPanels(world(), true);
}

}  // namespace game

#include "core/StartupReset.h"

#include "core/Panel.h"

namespace game {

void StartupReset::onCreate() {
  persistent = true;  // it goes along with the move requested in the same frame
  setTimer(0, 5);
}

void StartupReset::onTimer(int) {
  destroy();
}

void StartupReset::onDestroy() {
  freeMainScreen(world());  // a story screen (the first launch's intro) holds taps back itself
}

}  // namespace game

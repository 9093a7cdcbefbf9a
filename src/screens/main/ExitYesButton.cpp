#include "screens/main/ExitYesButton.h"

#include "core/SaveGame.h"

namespace game {

void ExitYesButton::act() {
  state().backpanonoff = 0;
  saveGame(world());  // complete before the game ends
  world().device().requestQuit();
}

}  // namespace game

#include "screens/main/ExitNoButton.h"

#include "core/SaveGame.h"

namespace game {

void ExitNoButton::act() {
  state().backpanonoff = 0;
  world().destroyKind("ExitDialog");
  world().destroyKind("PanelBackdrop");
  world().destroyKind("ExitYesButton");
  destroy();
  saveGame(world());
}

}  // namespace game

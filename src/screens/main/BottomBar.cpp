#include "screens/main/BottomBar.h"

#include "core/Depths.h"
#include "core/Panels.h"
#include "screens/main/DrinkButton.h"
#include "screens/main/RadioButton.h"

namespace game {

void BottomBar::onCreate() {
  sprite = "spr_bottombar";
  depth = depth::kBar;
  world().create<RadioButton>(kRadioX, kButtonY);
  world().create<DrinkButton>(kDrinkX, kButtonY);
  state().menu02tap = 1;
  uncoverShop(state());
  closeAllPanels(world(), true);
}

}  // namespace game

/*
 * Creating the bar also resets the main screen: tab 1, shop uncovered, panels closed.
 */
#include "screens/main/BottomBar.h"

#include "core/Depths.h"
#include "core/Game.h"
#include "core/Panels.h"

namespace game {

void BottomBar::onCreate() {
  sprite = "spr_bottombar";
  depth = depth::kBar;
  // Without a placeBarButtons function, no buttons are placed.
  if (const auto& place = gameOf(world()).placeBarButtons) place(world());
  state().menu02tap = 1;
  uncoverShop(state());
  closeAllPanels(world(), true);
}

}  // namespace game

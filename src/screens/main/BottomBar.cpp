/*
 * Sets the bar's look, places its buttons if a placing function is set, then frees the main
 * screen.
 */
#include "screens/main/BottomBar.h"

#include "core/Depths.h"
#include "core/Panel.h"

namespace game {

void BottomBar::onCreate() {
  sprite = "spr_bottombar";
  depth = depth::kBar;
  if (const auto& place = gameOf(world()).placeBarButtons) place(world());
  freeMainScreen(world());
}

}  // namespace game

#include "screens/main/Scenery.h"

#include "core/Depths.h"

namespace game {

void StandingDecoration::onCreate() {
  sprite = "spr_main_standard";
  imageSpeed = 0.2;
  depth = depth::kDecoration;
}

void PanelBackdrop::onCreate() {
  sprite = "spr_backdrop";
  depth = depth::kBackdrop;
}

void SolidBlock::onCreate() {
  sprite = "spr_solid";
  solid = true;
  visible = false;
}

void MainMap::onCreate() {
  sprite = "spri_map";
  // A newly built main screen shows the branch that was chosen.
  image = state().map;
  depth = depth::kMap;
}

void MainMap::onStep() {
  if (!rt::eq(state().mapposition, 1)) return;
  playEffect("e_map");
  state().mapposition = 2;
}

}  // namespace game

#include "screens/main/MainMap.h"

#include "core/Depths.h"

namespace game {

void MainMap::onCreate() {
  sprite = "spri_map";
  // A newly built main screen shows the branch that was chosen.
  image = state().map;
  depth = depth::kMap;
}

void MainMap::onStep() {
  if (!rt::eq(state().mapposition, 1)) return;
  image = state().map;  // the branch just chosen
  playEffect("e_map");
  state().mapposition = 2;
}

}  // namespace game

#include "screens/main/HubButton.h"

#include "core/Depths.h"
#include "screens/business/BusinessHub.h"

namespace game {

void HubButton::onCreate() {
  sprite = "spr_main_btn";
  image = normalImage = 0;
  depth = depth::kBarButton;
}

void HubButton::act() {
  xscale = yscale = 1;
  if (!mainScreenFree()) return;  // a panel or the quit question came first and keeps the screen
  world().create<BusinessHub>(BusinessHub::kX, BusinessHub::kY);
  playEffect("e_mbtn");
}

}  // namespace game

#include "screens/crew/DeliveryScooter.h"

#include "core/Depths.h"

namespace game {

void DeliveryScooter::onCreate() {
  sprite = "spr_scooter";
  image = state().map * 2;
  imageSpeed = 0;
  depth = depth::kScooter - rider;
  followPath(world().path(routeName(rider)), rider == 1 ? 5 : 6);
}

void DeliveryScooter::onStep() {
  if (x < leftBound()) image = state().map * 2 + 1;
  if (x > kRightBound) image = state().map * 2;
  for (auto* trigger : world().all<ScooterSoundTrigger>())
    if (overlaps(*trigger)) playEffect("e_scooter");
}

}  // namespace game

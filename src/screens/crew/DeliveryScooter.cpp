#include "screens/crew/DeliveryScooter.h"

#include "core/Depths.h"
#include "screens/crew/ScooterSoundTrigger.h"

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
  // The horn sounds as the rider reaches the trigger: sounding it on every frame of the
  // contact would pile dozens of copies of the same sound on top of each other.
  bool touching = false;
  for (auto* trigger : world().all<ScooterSoundTrigger>()) touching = touching || overlaps(*trigger);
  if (touching && !touchingTrigger) playEffect("e_scooter");
  touchingTrigger = touching;
}

}  // namespace game

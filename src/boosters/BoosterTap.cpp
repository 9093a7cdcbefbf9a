/*
 * Gives a booster's tap its visible and audible response. It pays nothing itself: BuffMode pays
 * first, then calls it with the tapped point.
 */
#include "boosters/BoosterTap.h"

#include "screens/crew/MainCharacter.h"

namespace game {

void showBoosterTap(GameElement& booster, double x, double y, TapMark::Variant mark) {
  rt::World& w = booster.world();
  w.create<TapMark>(x, y, mark);
  for (auto* c : w.all<MainCharacter>()) c->imageSpeed = 1;
  w.particles().smoke(385, 630, rt::ParticleSize::Medium, rt::Color{253, 187, 34});
  booster.playEffect("e_tap_fever");  // may overlap the last one
}

}  // namespace game

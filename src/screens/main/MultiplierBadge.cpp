/*
 * Raises, shrinks and fades a badge each step until its alpha drops below 0.
 */
#include "screens/main/MultiplierBadge.h"

#include "core/Depths.h"

namespace game {

void MultiplierBadge::onCreate() {
  if (goneOverLimit(kMaxCount)) return;
  sprite = "spr_tap_xx";
  image = picture;
  imageSpeed = 0;
  xscale = 1;
  yscale = 0.5;
  alpha = 1;
  depth = depth::kTapMark - 1;
}

void MultiplierBadge::onStep() {
  y -= 5;
  // Takes the height before it shrinks: the first step narrows the width from 1 to 0.5.
  xscale = yscale;
  yscale -= 0.005;
  alpha -= 0.05;
  if (rt::lt(alpha, 0)) destroy();
}

}  // namespace game

/*
 * Launches a piece upwards with random speed, then lets gravity, bounces, the floor and a timer
 * decide its path and end.
 */
#include "screens/main/FlyingPiece.h"

#include "core/Depths.h"

namespace game {

void FlyingPiece::onCreate() {
  if (goneOverLimit(kMaxCount)) return;
  auto& rnd = world().random();
  const int direction = rnd.wholeBetween(45, 135);
  // Draws of 7 and 3 give 5 + 7 + 0.3 = 12.3.
  const double speed = 5 + rnd.wholeUpTo(10) + rnd.wholeUpTo(10) / 10.0;
  setMotion(direction, speed);
  setGravity(0.9, 270);
  sprite = "spr_piece";
  blur.attach();
  image = rnd.wholeUpTo(10);
  imageSpeed = 0;
  depth = depth::kPiece;
  collidesWithSolids = true;
  setTimer(kLifeTimer, kLifeFrames);
}

void FlyingPiece::onStep() {
  angle += speed();
  if (y > kFloorY) destroy();
}

void FlyingPiece::onCollision(rt::Element&) {
  // Uses the direction of travel, so it must come before the speeds are reversed.
  moveContactSolid(direction(), 1);
  hspeed = -hspeed;
  vspeed = -vspeed;
}

void FlyingPiece::onTimer(int n) {
  if (n == kLifeTimer) destroy();
}

}  // namespace game

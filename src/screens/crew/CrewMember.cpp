#include "screens/crew/CrewMember.h"

#include <cstdio>

#include "core/Depths.h"

namespace game {
namespace {
// Animation rate of each member, k = 1..20; member 7 walks instead.
constexpr double kRates[21] = {0,   0.3, 0.2, 0.1, 0.2, 0.3, 0.3, 0,   0.2,  0.2, 0.1,
                               0.5, 0.1, 0.1, 0.5, 0.1, 0.1, 0.1, 0.2, 0.08, 0.05};
}  // namespace

void CrewMember::onCreate() {
  char name[16];
  std::snprintf(name, sizeof name, "spr_mob_%02d", k);
  sprite = name;
  image = 0;
  imageSpeed = k == kWalker ? 0 : kRates[k];
  depth = depth::kCrew - k;
  visible = false;
  greeted = false;
  boxAlpha = state().meunlevel[200 + k] > 0 ? 0 : 1;
}

void CrewMember::onPress() {
  if (visible && mainScreenFree()) greeted = true;
}

void CrewMember::onStep() {
  if (k != kWalker) return;
  if (walkingRight) {
    image = 1;
    x += kWalkStep;
    if (x > kWalkRightTurn) walkingRight = false;
  }
  if (!walkingRight) {
    image = 2;
    x -= kWalkStep;
  }
  if (x < kWalkLeftTurn) walkingRight = true;
}

void CrewMember::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  if (greeted) return;
  rt::SpriteDraw box;
  box.sprite = "spr_hibox";
  box.x = x + boxOffsetX;
  box.y = y + boxOffsetY;
  box.alpha = boxAlpha;
  canvas.sprite(box);
}

void CrewMember::describe(rt::Archive& a) {
  a.field("k", k, 1, 20);  // staff item 200 + k
  a.field("greeted", greeted);
  a.field("box_alpha", boxAlpha, 0, 1);
  a.field("walking_right", walkingRight);
  a.field("box_dx", boxOffsetX, -1000, 1000);
  a.field("box_dy", boxOffsetY, -1000, 1000);
}

}  // namespace game

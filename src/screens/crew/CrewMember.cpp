#include "screens/crew/CrewMember.h"

#include <algorithm>
#include <cstdio>

#include "core/Depths.h"

namespace game {
namespace {
// Animation rate of each member, k = 1..20; member 7 walks instead.
constexpr double kRates[21] = {0,   0.3, 0.2, 0.1, 0.2, 0.3, 0.3, 0,   0.2,  0.2, 0.1,
                               0.5, 0.1, 0.1, 0.5, 0.1, 0.1, 0.1, 0.2, 0.08, 0.05};

// Where each member stands (bottom centre) and how far its greeting box floats beside it.
// The fryer (the cook's, x 288 to 472 down to y 648) and the counter's front (x 206 to
// 538, y 614 to 700) stay clear: whoever stands nearer than the cook (y above 580) keeps
// to either side of the fryer, and only the outermost stand in front of the counter.
// The rest stand behind the cook. The first hires get the places beside the fryer.
struct Place {
  double x, y, boxX;
};
constexpr Place kPlaces[21] = {{},
                               {230, 600, -10},  // beside the fryer
                               {530, 600, 10},
                               {176, 588, -10},
                               {584, 588, 10},
                               {254, 566, 0},  // behind the cook
                               {506, 566, 0},
                               {300, 576, 0},   // the walker, behind the cook
                               {150, 640, 10},  // in front, at the ends of the counter
                               {594, 640, -10},
                               {204, 556, 0},
                               {556, 556, 0},
                               {150, 690, 10},
                               {596, 690, -10},
                               {304, 548, -20},
                               {456, 548, 20},
                               {156, 560, 10},
                               {600, 560, -10},
                               {160, 665, 0},
                               {586, 665, 0},
                               {380, 540, 0}};
constexpr double kBoxAbove = -150;
}  // namespace

void CrewMember::takePlace() {
  const Place& p = kPlaces[k];
  if (k != kWalker) x = xprevious = p.x;  // the walker carries on from where it is
  y = yprevious = p.y;
  boxOffsetX = p.boxX;
  boxOffsetY = kBoxAbove;
  depth = depth::standingAt(p.y);
}

void CrewMember::onRestored() {
  takePlace();
}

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
  // Whole on the screen, however near its edge the member stands (or walks).
  if (const auto* info = world().spriteInfo(box.sprite)) {
    const double left = world().viewX + info->originX;
    const double right = world().viewX + rt::kCanvasWidth - (info->width - info->originX);
    box.x = std::clamp(box.x, left, std::max(left, right));
  }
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

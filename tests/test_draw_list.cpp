// Where two frames' draw lists differ is what the window paints again; a change that a
// later draw, the same in both frames, hides entirely is no damage, and one it hides in
// part leaves only the rest.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/DrawList.h"

namespace {

using platform::DrawOp;

// A bar at (x, y) of w x h output pixels; a full one hides what lies under it.
DrawOp bar(int x, int y, int w, int h, double value = 0) {
  rt::BarDraw d;
  d.x = x, d.y = y, d.w = w, d.h = h, d.value = value;
  return DrawOp{d, SDL_Rect{x, y, w, h}};
}

void fullBarsHide(const DrawOp& op, std::vector<SDL_Rect>& parts) {
  if (std::get<rt::BarDraw>(op.draw).value == 100) parts.push_back(op.bounds);
}

long long area(const platform::Damage& d) {
  long long a = 0;
  for (const SDL_Rect& r : d.rects) a += (long long)r.w * r.h;
  return a;
}

struct Case {
  const char* what;
  std::vector<DrawOp> before, now;
  long long damaged;  // output pixels to paint again
};

TEST(DrawList, ChangesHiddenByALaterSameDrawAreNoDamage) {
  const DrawOp panel = bar(0, 0, 100, 100, 100);
  const Case cases[] = {
      {"moved under the panel", {bar(10, 10, 10, 10), panel}, {bar(20, 10, 10, 10), panel}, 0},
      {"appears under the panel", {panel}, {bar(10, 10, 10, 10), panel}, 0},
      // 20 x 10 of the piece sticks out beyond the panel's right edge, before and after.
      {"moved half out from under it", {bar(90, 10, 20, 10), panel}, {bar(90, 30, 20, 10), panel}, 2 * 10 * 10},
      {"the panel below the change", {panel, bar(10, 10, 10, 10)}, {panel, bar(20, 10, 10, 10)}, 2 * 10 * 10},
      {"the panel itself moved",
       {bar(10, 10, 10, 10), panel},
       {bar(10, 10, 10, 10), bar(0, 1, 100, 100, 100)},
       100 * 101},
      {"a panel that does not hide",
       {bar(10, 10, 10, 10), bar(0, 0, 100, 100)},
       {bar(20, 10, 10, 10), bar(0, 0, 100, 100)},
       20 * 10},
  };
  for (const Case& c : cases) {
    const auto damage = platform::damageBetween(c.before, c.now, 8, {}, fullBarsHide);
    EXPECT_FALSE(damage.everything) << c.what;
    EXPECT_EQ(area(damage), c.damaged) << c.what;
  }
}

TEST(DrawList, WithoutHidingEveryChangeIsDamage) {
  const DrawOp panel = bar(0, 0, 100, 100, 100);
  const auto damage = platform::damageBetween({bar(10, 10, 10, 10), panel}, {bar(20, 10, 10, 10), panel});
  EXPECT_EQ(area(damage), 20 * 10);
}

}  // namespace

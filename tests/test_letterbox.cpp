// The letterbox: where a point of the window's output lands on the canvas, for outputs
// wider, taller and larger than it.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/sdl/Letterbox.h"

using namespace platform;

TEST(Letterbox, MapsOutputPointsToTheCanvasForWideAndTallOutputs) {
  struct Case {
    int w, h;
    double px, py;  // output pixel
    double cx, cy;  // canvas pixel
  } cases[] = {
      {540, 1110, 270, 555, 270, 480},    // exact fit, banner bands included
      {540, 1110, 0, 75, 0, 0},           // the band above the canvas
      {1600, 1110, 800, 555, 270, 480},   // wide: bars left and right
      {1600, 1110, 530, 75, 0, 0},        // the canvas's top-left corner
      {1600, 1110, 100, 555, -430, 480},  // in the left bar: outside the canvas
      {2220, 1110, 1110, 555, 270, 480},  // turned sideways: the whole height, the banner beside
      {2220, 1110, 798, 0, 0, 0},         // the canvas's top-left corner
      {540, 1200, 0, 120, 0, 0},          // tall: bars above and below
      {540, 1200, 540, 1080, 540, 960},  {1080, 2220, 540, 1110, 270, 480},  // twice the size
  };
  for (const auto& c : cases) {
    const auto lb = Letterbox::fit(c.w, c.h);
    const auto p = lb.toCanvas(c.px, c.py);
    EXPECT_NEAR(p.x, c.cx, 0.5) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    EXPECT_NEAR(p.y, c.cy, 0.5) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
  }
  const auto wide = Letterbox::fit(1600, 1080);
  EXPECT_NEAR(wide.scale, 1080.0 / 1110, 1e-9);
  EXPECT_FALSE(wide.bannerBeside);
  const auto centre = wide.fromNormalised(0.5, 0.5);
  EXPECT_NEAR(centre.x, 270, 1);
  EXPECT_NEAR(centre.y, 480, 1);
  // A phone turned sideways (844 x 390 points): its whole height, as soon as the banner
  // (480 canvas pixels wide) fits in a bar beside the canvas.
  for (const auto& [w, h, beside] : {std::tuple{844, 390, true}, {1500, 960, true}, {1499, 960, false}}) {
    const auto lb = Letterbox::fit(w, h);
    EXPECT_EQ(lb.bannerBeside, beside) << w << "x" << h;
    if (!beside) continue;
    EXPECT_NEAR(lb.scale * kCanvasHeight, h, 1e-9) << w << "x" << h;
    EXPECT_EQ(lb.offsetY, 0) << w << "x" << h;
  }
  const auto bottomRight = Letterbox::fit(540, 1200).fromNormalised(1, 1);
  EXPECT_NEAR(bottomRight.x, 540, 0.5);
  EXPECT_NEAR(bottomRight.y, 1080, 0.5);
}

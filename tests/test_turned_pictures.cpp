// Small turned pictures: sampled from a fine upright raster they must look as the same
// turn rasterised from the SVG does, and in a window the pieces' turns are all made in
// the background as the first frame shows, so that tapping makes no picture at all.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "app/sim/HeadlessGame.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TurnedPicture.h"
#include "platform/sdl/TurnedPictures.h"

namespace {

const rt::AssetCatalog& assets() {
  static const auto a = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return a;
}

// A pixel of a turned raster, premultiplied (A, R, G, B), at output pixel (x, y) from
// the origin; clear outside it.
std::array<int, 4> at(const platform::TurnedRaster& r, int x, int y) {
  const SDL_Surface* s = r.pixels.get();
  const int px = x - r.left, py = y - r.top;
  if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h) return {0, 0, 0, 0};
  const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch)[px];
  const int a = int(v >> 24);
  return {a, int(v >> 16 & 255) * a / 255, int(v >> 8 & 255) * a / 255, int(v & 255) * a / 255};
}

TEST(TurnedPictures, SampledTurnsLookAsTheSvgTurnedDoes) {
  const rt::SpriteInfo& piece = *assets().sprite("spr_piece");
  struct Case {
    int frame;
    double scale;
  };
  // The window's usual scale, the simulator's, and a large one.
  for (const Case c : {Case{0, 819.0 / 960}, Case{4, 1}, Case{10, 2.25}}) {
    std::vector<platform::TurnedRaster> turns;
    const auto& file = piece.framePaths[std::size_t(c.frame)];
    ASSERT_TRUE(platform::sampleTurns(file, piece.width, piece.height, piece.originX, piece.originY, c.scale, turns))
        << SDL_GetError();
    ASSERT_EQ(turns.size(), std::size_t(platform::kTurnSteps));
    for (int step : {0, 1, 9, 18, 31, 45, 71}) {
      platform::TurnedRaster svg;
      ASSERT_TRUE(platform::rasteriseTurned(file, piece.width, piece.height, piece.originX, piece.originY, c.scale,
                                            step * platform::kTurnStep, svg));
      const auto& sampled = turns[std::size_t(step)];
      ASSERT_TRUE(sampled.pixels && svg.pixels);
      // Nothing shifted: the same pixels show, give or take a faint edge pixel.
      EXPECT_NEAR(sampled.left, svg.left, 1) << c.scale << " step " << step;
      EXPECT_NEAR(sampled.top, svg.top, 1) << c.scale << " step " << step;
      EXPECT_NEAR(sampled.pixels->w, svg.pixels->w, 2) << c.scale << " step " << step;
      EXPECT_NEAR(sampled.pixels->h, svg.pixels->h, 2) << c.scale << " step " << step;
      // No blur and no dark or light fringe: each pixel within a few levels on the whole,
      // and none far off.
      const int x0 = std::min(sampled.left, svg.left), y0 = std::min(sampled.top, svg.top);
      const int x1 = std::max(sampled.left + sampled.pixels->w, svg.left + svg.pixels->w);
      const int y1 = std::max(sampled.top + sampled.pixels->h, svg.top + svg.pixels->h);
      long long sum = 0, inked = 0;
      int worst = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const auto a = at(sampled, x, y), b = at(svg, x, y);
          if (a[0] == 0 && b[0] == 0) continue;
          ++inked;
          for (int k = 0; k < 4; ++k) {
            sum += std::abs(a[std::size_t(k)] - b[std::size_t(k)]);
            worst = std::max(worst, std::abs(a[std::size_t(k)] - b[std::size_t(k)]));
          }
        }
      ASSERT_GT(inked, 0);
      EXPECT_LT(double(sum) / double(4 * inked), 4.0) << c.scale << " step " << step;
      EXPECT_LT(worst, 100) << c.scale << " step " << step;
    }
  }
}

TEST(TurnedPictures, AWindowMakesThePiecesTurnsAheadAndNoPictureWhileThePlayerTaps) {
  std::string why;
  const auto window = testing_support::offscreenWindow(assets(), why);
  if (!window) GTEST_SKIP() << why;
  SDL_SetWindowSize(window->window(), 398, 819);
  window->refreshOutput();
  auto& canvas = window->canvas();
  sim::Options o;
  o.saveDir = std::filesystem::temp_directory_path() / "crumbeak-turned-ahead";
  std::filesystem::remove_all(o.saveDir);
  o.seed = 3;
  sim::HeadlessGame game(assets(), o);
  // Replays the frame until the background has made all it was asked for (taken a few a
  // frame); however long a loaded machine takes, within a minute.
  const auto settle = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    game.canvas().replay(canvas);
    while (!canvas.backgroundIdle() && std::chrono::steady_clock::now() < until) {
      game.canvas().replay(canvas);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return canvas.backgroundIdle();
  };
  // The first frame starts the background.
  game.frame();
  ASSERT_TRUE(settle());
  const auto made = canvas.paintCounts();
  EXPECT_EQ(made.turned, long(assets().sprite("spr_piece")->frames) * platform::kTurnSteps);

  // Into the shop and tap hard: pieces fly and turn, from what is made already.
  testing_support::walkThroughIntro(game);
  ASSERT_TRUE(settle());  // the shop's own twins
  const auto shop = canvas.paintCounts();
  for (int f = 0; f < 90; ++f) {
    if (f % 2 == 0) game.world().pointerDown(250 + f % 40, 520);
    if (f % 2 == 1) game.world().pointerUp(250 + f % 40, 520);
    game.frame();
    game.canvas().replay(canvas);
  }
  EXPECT_GT(game.world().byKind("FlyingPiece").size(), 10u);
  // What the background was still doing (the twins of what the taps first showed) made no
  // picture either.
  EXPECT_TRUE(settle());
  EXPECT_EQ(canvas.paintCounts().turned, made.turned);
  EXPECT_EQ(canvas.paintCounts().pictures, shop.pictures);
}

// The turns kept are dropped past their memory budget, the least recently drawn first,
// and all of them when a new window size changes the raster scale: a picture drawn again
// after either is made again and shows as it did. Meanwhile it is drawn turned as a quad,
// so the frame in which its raster takes over must paint it again.
TEST(TurnedPictures, AreMadeAgainAfterTheBudgetOrANewSizeDropsThem) {
  std::string why;
  const auto window = testing_support::offscreenWindow(assets(), why);
  if (!window) GTEST_SKIP() << why;
  auto& canvas = window->canvas();
  const auto resize = [&](int w, int h) {
    SDL_SetWindowSize(window->window(), w, h);
    window->refreshOutput();
  };
  const auto shown = [&] {
    const SDL_Surface* out = SDL_GetWindowSurface(window->window());
    std::vector<Uint32> pixels;
    for (int y = 150; y < 300; ++y)
      for (int x = 50; x < 200; ++x) pixels.push_back(testing_support::shownAt(out, x, y));
    return pixels;
  };
  // Draws the picture turned, the same draw every frame, until the background has made its
  // turns and a frame has drawn it from them; what the window then shows around it, which
  // must be what a whole paint shows.
  const auto show = [&](const std::string& name, int image) {
    rt::SpriteDraw d;
    d.sprite = name;
    d.image = image;
    d.x = 200;
    d.y = 300;
    d.angle = 30;
    for (int i = 0, idle = 0; i < 4000 && idle < 10; ++i) {
      canvas.beginFrame(0, 0);
      canvas.sprite(d);
      canvas.endFrame();
      idle = canvas.backgroundIdle() ? idle + 1 : 0;
      if (idle == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto partPainted = shown();
    canvas.invalidate();
    canvas.beginFrame(0, 0);
    canvas.sprite(d);
    canvas.endFrame();
    EXPECT_EQ(partPainted, shown()) << name << " frame " << image;
    return partPainted;
  };
  resize(398, 819);
  const auto first = show("spr_piece", 0);
  const long madeFirst = canvas.paintCounts().turned;
  ASSERT_GT(madeFirst, 0);

  // Every other picture that is kept turned, each frame of it: far past the budget.
  long others = 0;
  for (const auto& [name, info] : assets().sprites()) {
    if (name == "spr_piece" || !platform::TurnedPictures::keepsTurned(info)) continue;
    for (int f = 0; f < info.frames; ++f, ++others) show(name, f);
  }
  const long madeOthers = canvas.paintCounts().turned;
  ASSERT_GT(madeOthers, madeFirst + others);
  EXPECT_EQ(show("spr_piece", 0), first);
  EXPECT_GT(canvas.paintCounts().turned, madeOthers) << "the first picture's turns were kept all along";

  // A new size drops every turn; back at the old size they are made again at its scale.
  resize(298, 614);
  show("spr_piece", 0);
  const long madeSmall = canvas.paintCounts().turned;
  resize(398, 819);
  EXPECT_EQ(show("spr_piece", 0), first);
  EXPECT_GT(canvas.paintCounts().turned, madeSmall);
}

}  // namespace

// The window paints only where the frame differs from the last one: what it then shows
// must be what painting the whole frame shows, frame after frame of the real game
// (the shop with its cook, riders and flying pieces, taps, then a panel opening over the
// pieces still flying: the hub, or the info book, which hides most of what moves), and a
// screen sent only the areas painted must show it too.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "SdlTestSupport.h"
#include "app/sim/HeadlessGame.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using testing_support::shownAt;

std::vector<Uint32> pixelsOf(SDL_Window* w) {
  SDL_Surface* s = SDL_GetWindowSurface(w);
  std::vector<Uint32> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) out.push_back(shownAt(s, x, y));
  return out;
}

struct Opening {
  const char* name;
  double x, y;       // its button, canvas pixels
  const char* kind;  // the panel it opens
};

// The window's size: at a small one, pictures made to fit can come out a pixel wider than
// drawn, and are stretched.
struct WindowSize {
  const char* name;
  int w, h;
};

void PrintTo(const Opening& o, std::ostream* os) {
  *os << o.name;
}
void PrintTo(const WindowSize& s, std::ostream* os) {
  *os << s.w << " x " << s.h;
}

class PartialPaint : public testing::TestWithParam<std::tuple<Opening, WindowSize>> {};

TEST_P(PartialPaint, ShowsWhatAWholePaintShowsFrameAfterFrame) {
  static const auto assets = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  std::string why;
  const auto window = testing_support::offscreenWindow(assets, why);
  if (!window) GTEST_SKIP() << why;
  if (window->accelerated()) GTEST_SKIP() << "areas are presented only by the software renderer";
  const auto& [opening, size] = GetParam();
  SDL_SetWindowSize(window->window(), size.w, size.h);
  window->refreshOutput();
  auto& canvas = window->canvas();
  // A screen that gets only the areas presented (as a web page's canvas does): it must
  // come to show what the window's pixels show.
  std::vector<Uint32> screen;
  canvas.setPresent([&screen](SDL_Surface* out, const SDL_Rect* rects, int n) {
    screen.resize(std::size_t(out->w) * std::size_t(out->h));
    for (int i = 0; i < n; ++i)
      for (int y = std::max(0, rects[i].y); y < std::min(out->h, rects[i].y + rects[i].h); ++y)
        for (int x = std::max(0, rects[i].x); x < std::min(out->w, rects[i].x + rects[i].w); ++x)
          screen[std::size_t(y) * std::size_t(out->w) + std::size_t(x)] = shownAt(out, x, y);
  });

  // The same play twice: the first makes every picture the second draws, so that the
  // paints compared below draw the same rasters.
  long compared = 0, partial = 0;
  for (int run = 0; run < 2; ++run) {
    sim::Options o;
    o.saveDir = std::filesystem::temp_directory_path() / ("crumbeak-partial-paint-" + std::to_string(run));
    std::filesystem::remove_all(o.saveDir);
    o.seed = 7;
    sim::HeadlessGame game(assets, o);
    const auto settle = [&] {
      for (int i = 0; i < 400 && !canvas.backgroundIdle(); ++i) {
        game.canvas().replay(canvas);  // takes what the background made
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    };
    // Into the shop, then taps, then the panel opened.
    testing_support::walkThroughIntro(game);
    game.state().goldinhave = 50000;
    for (int f = 0; f < 120; ++f) {
      if (f % 3 == 0 && f < 80) game.world().pointerDown(250 + f % 40, 520);
      if (f % 3 == 1 && f < 80) game.world().pointerUp(250 + f % 40, 520);
      if (f == 90) game.world().pointerDown(opening.x, opening.y);
      if (f == 91) game.world().pointerUp(opening.x, opening.y);
      game.frame();
      if (f == 100) {
        ASSERT_FALSE(game.world().byKind(opening.kind).empty()) << "the panel did not open";
      }
      const long before = canvas.paintCounts().partial;
      game.canvas().replay(canvas);
      if (run == 0) {
        settle();
        continue;
      }
      partial += canvas.paintCounts().partial - before;
      const auto inPart = pixelsOf(window->window());
      EXPECT_TRUE(screen == inPart) << "frame " << f << ": the presented areas miss a change";
      canvas.invalidate();
      game.canvas().replay(canvas);
      const auto whole = pixelsOf(window->window());
      ASSERT_EQ(inPart.size(), whole.size());
      long differ = 0;
      int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, worst = 0;
      const int width = SDL_GetWindowSurface(window->window())->w;
      for (std::size_t i = 0; i < whole.size(); ++i) {
        if (inPart[i] == whole[i]) continue;
        ++differ;
        const int x = int(i) % width, y = int(i) / width;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        for (int sh = 0; sh < 24; sh += 8)
          worst = std::max(worst, std::abs(int(inPart[i] >> sh & 255) - int(whole[i] >> sh & 255)));
      }
      EXPECT_EQ(differ, 0) << "frame " << f << " in " << x0 << "," << y0 << " to " << x1 << "," << y1 << ", by up to "
                           << worst;
      ++compared;
    }
  }
  EXPECT_GT(partial, compared / 2) << "most frames should have been painted in part";
}

INSTANTIATE_TEST_SUITE_P(Panels, PartialPaint,
                         testing::Combine(testing::Values(Opening{"hub", 60, 60, "BusinessHub"},
                                                          Opening{"book", 478, 66, "InfoBook"}),
                                          testing::Values(WindowSize{"tall", 398, 819}, WindowSize{"small", 298, 614})),
                         [](const testing::TestParamInfo<std::tuple<Opening, WindowSize>>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace

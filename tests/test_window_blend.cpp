// Pictures the window blends with our own code (TintBlend) rather than SDL's, only where
// their pixels show: the window must show what SDL's own copy of the same raster shows,
// for every frame of a tap mark's ring, whole and cut by the canvas's edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/PictureBaker.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using testing_support::shownAt;

TEST(WindowBlend, ATapMarkShowsWhatSdlsOwnCopyShows) {
  static const auto assets = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  std::string why;
  const auto window = testing_support::offscreenWindow(assets, why);
  if (!window) GTEST_SKIP() << why;
  if (window->accelerated()) GTEST_SKIP() << "only the software renderer blends with our own code";
  // The canvas at its own size, between the banner's bands.
  constexpr int band = platform::kBannerBand;
  SDL_SetWindowSize(window->window(), platform::kCanvasWidth, platform::kCanvasHeight + 2 * band);
  window->refreshOutput();
  auto& canvas = window->canvas();
  ASSERT_EQ(canvas.scale(), 1.0);
  const rt::SpriteInfo* mark = assets.sprite("spr_tapmark");
  ASSERT_NE(mark, nullptr);
  // Each frame of the ring in a row, and the last ones cut by the canvas's left and top.
  struct At {
    int frame, x, y;
  };
  std::vector<At> marks;
  marks.reserve(std::size_t(mark->frames) + 2);
  for (int f = 0; f < mark->frames; ++f) marks.push_back({f, 70 + 120 * (f % 4), 100 + 140 * (f / 4)});
  marks.push_back({mark->frames - 1, 20, 600});
  marks.push_back({mark->frames / 2, 300, 15});

  canvas.beginFrame(0, 0);
  for (const At& m : marks) {
    rt::SpriteDraw d;
    d.sprite = "spr_tapmark";
    d.image = m.frame;
    d.x = m.x;
    d.y = m.y;
    canvas.sprite(d);
  }
  canvas.endFrame();

  // SDL's own: the same rasters copied over black.
  platform::SurfacePtr theirs(
      SDL_CreateRGBSurfaceWithFormat(0, platform::kCanvasWidth, platform::kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
  ASSERT_NE(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const At& m : marks) {
    const platform::BakedPicture raster = platform::bakePicture(platform::BakeJob{mark, m.frame, 1.0});
    ASSERT_NE(raster.surface, nullptr) << raster.error;
    platform::TexturePtr tex(SDL_CreateTextureFromSurface(r, raster.surface.get()));
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    const SDL_Rect to{m.x - int(mark->originX), m.y - int(mark->originY), raster.surface->w, raster.surface->h};
    SDL_RenderCopy(r, tex.get(), nullptr, &to);
    SDL_RenderFlush(r);
  }
  SDL_DestroyRenderer(r);

  SDL_Surface* ours = SDL_GetWindowSurface(window->window());
  ASSERT_NE(ours, nullptr);
  ASSERT_EQ(ours->w, theirs->w);
  ASSERT_EQ(ours->h, theirs->h + 2 * band);
  for (int y = 0; y < theirs->h; ++y)
    for (int x = 0; x < theirs->w; ++x)
      ASSERT_EQ(shownAt(ours, x, y + band), shownAt(theirs.get(), x, y)) << "pixel (" << x << ", " << y << ")";
}

}  // namespace

// The particles' discs are blended by our own code from a stretch SDL makes once per size:
// the window must get exactly the pixels SDL's own scaled copy of the disc gives, at any
// size, place, tint and fade, and where the clip or the window's edge cuts the disc.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/Shapes.h"
#include "platform/sdl/SoftDisc.h"

namespace {

using platform::SurfacePtr;
using platform::TexturePtr;

using testing_support::at;

// Both surfaces start from the same noise. SDL's software renderer draws the disc on one as a
// scaled texture, SoftDisc draws it on the other, and every pixel must then match exactly, with no
// tolerance.
TEST(SoftDisc, GivesSdlsOwnScaledCopy) {
  std::mt19937 rng(5);
  struct Case {
    const char* what;
    SDL_FRect rect;
    SDL_Color colour;
    SDL_Rect clip;
    Uint32 format;
  };
  const SDL_Rect all{0, 0, 120, 100};
  const SDL_Color smoke{253, 187, 34, 140};
  // The clipped disc spans 20.7 to 61.3 across and 30.2 to 70.8 down, so a clip starting at (30,
  // 35) cuts its left and top. The one at the edge reaches x = 130.3 on a surface 120 wide and
  // starts at y = -7.5, so it loses its right and top.
  const Case cases[] = {
      {"a puff of smoke, shrunk", {20.7F, 30.2F, 23.6F, 23.6F}, smoke, all, SDL_PIXELFORMAT_RGB888},
      {"nearly gone", {40.1F, 10.9F, 31.3F, 31.3F}, {253, 187, 34, 3}, all, SDL_PIXELFORMAT_RGB888},
      {"a drop of rain", {5.5F, 60.5F, 3.9F, 3.9F}, {150, 200, 255, 204}, all, SDL_PIXELFORMAT_RGB888},
      {"white and opaque", {10, 10, 17, 17}, {255, 255, 255, 255}, all, SDL_PIXELFORMAT_RGB888},
      {"white and faded", {10, 10, 17, 17}, {255, 255, 255, 99}, all, SDL_PIXELFORMAT_RGB888},
      {"opaque", {10, 10, 17, 17}, {253, 187, 34, 255}, all, SDL_PIXELFORMAT_RGB888},
      {"at the disc's own size", {30, 20, 64, 64}, smoke, all, SDL_PIXELFORMAT_RGB888},
      {"grown", {2.4F, 1.6F, 90.8F, 90.8F}, smoke, all, SDL_PIXELFORMAT_RGB888},
      {"cut by the clip", {20.7F, 30.2F, 40.6F, 40.6F}, smoke, {30, 35, 50, 50}, SDL_PIXELFORMAT_RGB888},
      {"past the window's edge", {100.2F, -7.5F, 30.1F, 30.1F}, smoke, all, SDL_PIXELFORMAT_RGB888},
      {"smaller than a pixel", {60.2F, 50.5F, 0.8F, 0.8F}, smoke, all, SDL_PIXELFORMAT_RGB888},
      {"onto a picture with alpha", {20.7F, 30.2F, 23.6F, 23.6F}, smoke, all, SDL_PIXELFORMAT_ARGB8888},
  };
  for (const Case& c : cases) {
    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
    testing_support::fillWithSameNoise(ours.get(), theirs.get(), rng);
    {
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
      ASSERT_NE(r, nullptr);
      SurfacePtr disc = platform::makeSoftDisc(64);
      TexturePtr tex(SDL_CreateTextureFromSurface(r, disc.get()));
      SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
      // The filter is set explicitly because SDL's default is nearest-pixel scaling, which would
      // give other edges.
      SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
      SDL_SetTextureColorMod(tex.get(), c.colour.r, c.colour.g, c.colour.b);
      // The modulation multiplies the texture's own alpha: with 140, a texel of alpha 255 is
      // blended at 140.
      SDL_SetTextureAlphaMod(tex.get(), c.colour.a);
      SDL_RenderSetClipRect(r, &c.clip);
      SDL_RenderCopyF(r, tex.get(), nullptr, &c.rect);
      SDL_RenderFlush(r);
      // Destroying a renderer frees its textures as well, so the handle must let go of this one
      // first.
      tex.reset();
      SDL_DestroyRenderer(r);
    }
    {
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(ours.get());
      ASSERT_NE(r, nullptr);
      {
        // The inner block ends the disc's life before the renderer it was made with is destroyed.
        platform::SoftDisc disc(r);
        ASSERT_TRUE(disc.made()) << SDL_GetError();
        SDL_RenderSetClipRect(r, &c.clip);
        // The target surface and the clip are passed in besides the renderer, since the disc is
        // blended by our own code and must keep within the clip itself.
        disc.draw(r, ours.get(), c.colour, c.rect, c.clip);
        SDL_RenderFlush(r);
      }
      SDL_DestroyRenderer(r);
    }
    // The first differing pixel ends the whole test, so later cases do not run after a mismatch.
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 120; ++i)
        ASSERT_EQ(at(ours.get(), i, j), at(theirs.get(), i, j)) << c.what << ": pixel (" << i << ", " << j << ")";
  }
}

}  // namespace

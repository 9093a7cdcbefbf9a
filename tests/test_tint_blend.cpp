// Faded turned pictures are blended onto the window by our own code instead of SDL's:
// it must give SDL's pixels to the bit (the unused top byte too), tinted or not, at any
// fade, cut by the clip and the window's edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/sdl/Avx2.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TintBlend.h"

namespace {

using platform::SurfacePtr;

Uint32& at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// What the canvas did before: tint into an ARGB picture (each channel times the tint
// over 255, rounded down), then let SDL blend it.
void bySdl(SDL_Surface* src, SDL_Color tint, SDL_Surface* dst, int x, int y, const SDL_Rect& clip) {
  SurfacePtr tinted(SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int j = 0; j < src->h; ++j)
    for (int i = 0; i < src->w; ++i) {
      const Uint32 p = at(src, i, j);
      at(tinted.get(), i, j) = ((p >> 24) * tint.a / 255) << 24 | ((p >> 16 & 255) * tint.r / 255) << 16 |
                               ((p >> 8 & 255) * tint.g / 255) << 8 | (p & 255) * tint.b / 255;
    }
  SDL_SetSurfaceBlendMode(tinted.get(), SDL_BLENDMODE_BLEND);
  SDL_SetClipRect(dst, &clip);
  SDL_Rect to{x, y, src->w, src->h};
  SDL_BlitSurface(tinted.get(), nullptr, dst, &to);
  SDL_SetClipRect(dst, nullptr);
}

TEST(TintBlend, GivesSdlsOwnPixels) {
  if (!platform::tintBlendBuilt()) GTEST_SKIP() << "SDL blends here";
  std::mt19937 rng(5);
  std::uniform_int_distribution<Uint32> any;
  struct Case {
    const char* what;
    SDL_Color tint;
    int x, y;
    SDL_Rect clip;
  };
  const Case cases[] = {
      {"plain, whole", {255, 255, 255, 255}, 3, 4, {0, 0, 64, 48}},
      {"faded", {255, 255, 255, 48}, 10, 7, {0, 0, 64, 48}},
      {"tinted and faded", {200, 90, 30, 170}, 1, 2, {0, 0, 64, 48}},
      {"cut by the clip", {255, 255, 255, 120}, 5, 5, {9, 8, 13, 11}},
      {"past the edges", {255, 255, 255, 200}, -6, 30, {0, 0, 64, 48}},
  };
  for (const Case& c : cases) {
    // An odd width, so that the last pixels of a row are done one by one.
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int j = 0; j < src->h; ++j)
      for (int i = 0; i < src->w; ++i) {
        Uint32 p = any(rng);
        // Fully clear and fully opaque pixels as often as the rest: both have their own way.
        if (i % 5 == 0) p &= 0x00ffffffu;
        if (i % 5 == 1) p |= 0xff000000u;
        // And whole runs of each, as in a picture's clear corners and solid middle.
        if (j < 6 && i >= 8 && i < 20) p &= 0x00ffffffu;
        if (j >= 6 && j < 12 && i >= 20 && i < 32) p |= 0xff000000u;
        at(src.get(), i, j) = p;
      }
    SurfacePtr start(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888));
    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888));
    for (int j = 0; j < 48; ++j)
      for (int i = 0; i < 64; ++i) at(start.get(), i, j) = at(theirs.get(), i, j) = any(rng);
    bySdl(src.get(), c.tint, theirs.get(), c.x, c.y, c.clip);
    // Four at a time, and eight where this processor can.
    for (int width = 4; width <= (platform::avx2Here() ? 8 : 4); width *= 2) {
      for (int j = 0; j < 48; ++j)
        for (int i = 0; i < 64; ++i) at(ours.get(), i, j) = at(start.get(), i, j);
      platform::blendTinted(src.get(), c.tint, ours.get(), c.x, c.y, c.clip, width);
      for (int j = 0; j < 48; ++j)
        for (int i = 0; i < 64; ++i)
          ASSERT_EQ(at(ours.get(), i, j), at(theirs.get(), i, j))
              << c.what << ", " << width << " at a time: pixel (" << i << ", " << j << ")";
    }
  }
}

}  // namespace

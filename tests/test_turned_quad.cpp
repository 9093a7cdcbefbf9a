// Large turned pictures have their texels picked by SDL and blended by our own code: the
// window must get exactly the pixels SDL's own blended mesh gives, at any turn, scale,
// fade and tint, cut by the clip and the window's edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TurnedQuad.h"

namespace {

using platform::SurfacePtr;
using platform::TexturePtr;

using testing_support::at;

// The picture as the canvas lays it out: an n x n grid about (ax, ay), turned
// counter-clockwise and scaled.
std::vector<SDL_Vertex> mesh(float ax, float ay, int w, int h, double scale, double angle, SDL_Color colour, int n,
                             std::vector<int>& indices) {
  const double rad = angle * M_PI / 180, c = std::cos(rad), s = std::sin(rad);
  std::vector<SDL_Vertex> v;
  for (int row = 0; row <= n; ++row)
    for (int col = 0; col <= n; ++col) {
      const float u = float(col) / float(n), t = float(row) / float(n);
      const double px = (-w / 2.0 + u * w) * scale, py = (-h / 2.0 + t * h) * scale;
      v.push_back(SDL_Vertex{{ax + float(px * c + py * s), ay + float(-px * s + py * c)}, colour, {u, t}});
    }
  indices.clear();
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const int a = row * (n + 1) + col, b = a + 1, d = a + n + 1, e = d + 1;
      indices.insert(indices.end(), {a, b, e, a, e, d});
    }
  return v;
}

TEST(TurnedQuad, GivesSdlsOwnMeshPixels) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<Uint32> any;
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 61, 43, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int j = 0; j < picture->h; ++j)
    for (int i = 0; i < picture->w; ++i) {
      Uint32 p = any(rng);
      // Clear and opaque texels as often as the rest: SDL treats both apart.
      if (i % 5 == 0) p &= 0x00ffffffu;
      if (i % 5 == 1) p |= 0xff000000u;
      at(picture.get(), i, j) = p;
    }
  struct Case {
    const char* what;
    double angle, scale;
    SDL_Color colour;
    int n;
    SDL_Rect clip;
    Uint32 format;
  };
  const SDL_Rect all{0, 0, 120, 100};
  const Case cases[] = {
      {"half faded, a quarter turn off", 37, 1.0, {255, 255, 255, 127}, 1, all, SDL_PIXELFORMAT_RGB888},
      {"a small pulse, as a grid", 123, 0.4, {255, 255, 255, 127}, 4, all, SDL_PIXELFORMAT_RGB888},
      {"grown past the window's edges", 271, 2.6, {255, 255, 255, 128}, 3, all, SDL_PIXELFORMAT_RGB888},
      {"unturned, opaque", 0, 0.9, {255, 255, 255, 255}, 1, all, SDL_PIXELFORMAT_RGB888},
      {"tinted", 200, 1.3, {200, 90, 30, 170}, 2, all, SDL_PIXELFORMAT_RGB888},
      {"cut by the clip", 359, 1.7, {255, 255, 255, 127}, 2, {17, 23, 51, 40}, SDL_PIXELFORMAT_RGB888},
      {"onto a picture with alpha", 45, 1.1, {255, 255, 255, 127}, 2, all, SDL_PIXELFORMAT_ARGB8888},
  };
  for (const Case& c : cases) {
    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
    testing_support::fillWithSameNoise(ours.get(), theirs.get(), rng);
    std::vector<int> indices;
    std::vector<SDL_Vertex> v = mesh(57.3F, 48.6F, picture->w, picture->h, c.scale, c.angle, c.colour, c.n, indices);
    {
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
      ASSERT_NE(r, nullptr);
      TexturePtr tex(SDL_CreateTextureFromSurface(r, picture.get()));
      SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
      SDL_RenderSetClipRect(r, &c.clip);
      SDL_RenderGeometry(r, tex.get(), v.data(), int(v.size()), indices.data(), int(indices.size()));
      SDL_RenderFlush(r);
      tex.reset();
      SDL_DestroyRenderer(r);
    }
    {
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(ours.get());
      ASSERT_NE(r, nullptr);
      TexturePtr tex(SDL_CreateTextureFromSurface(r, picture.get()));
      SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
      SDL_RenderSetClipRect(r, &c.clip);
      platform::TurnedQuad quad;
      ASSERT_TRUE(quad.draw(r, ours.get(), tex.get(), v, indices, c.colour, c.clip))
          << c.what << ": " << SDL_GetError();
      SDL_RenderFlush(r);
      tex.reset();
      quad = {};
      SDL_DestroyRenderer(r);
    }
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 120; ++i)
        ASSERT_EQ(at(ours.get(), i, j), at(theirs.get(), i, j)) << c.what << ": pixel (" << i << ", " << j << ")";
  }
}

}  // namespace

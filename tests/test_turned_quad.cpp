// Large turned pictures have their texels picked and blended by our own code (by SDL's
// picking where the texture cannot be read): the window must get exactly the pixels
// SDL's own blended mesh gives, at any turn, scale, fade and tint, cut by the clip and
// the window's edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/Avx2.h"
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

// The picture's pixels at random, with clear and opaque texels as often as the rest: SDL
// treats both apart.
SurfacePtr noisePicture(int w, int h, std::mt19937& rng) {
  std::uniform_int_distribution<Uint32> any;
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int j = 0; j < picture->h; ++j)
    for (int i = 0; i < picture->w; ++i) {
      Uint32 p = any(rng);
      if (i % 5 == 0) p &= 0x00ffffffu;
      if (i % 5 == 1) p |= 0xff000000u;
      at(picture.get(), i, j) = p;
    }
  return picture;
}

// Draws the mesh onto out, by SDL's own blended mesh or by TurnedQuad from a texture of
// the given access.
void drawMesh(SDL_Surface* out, SDL_Surface* picture, std::vector<SDL_Vertex> v, const std::vector<int>& indices,
              SDL_Color colour, const SDL_Rect& clip, bool bySdl, int access) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_NE(r, nullptr);
  TexturePtr tex(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, picture->w, picture->h));
  ASSERT_EQ(SDL_UpdateTexture(tex.get(), nullptr, picture->pixels, picture->pitch), 0);
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(r, &clip);
  {
    platform::TurnedQuad quad;
    if (bySdl)
      SDL_RenderGeometry(r, tex.get(), v.data(), int(v.size()), indices.data(), int(indices.size()));
    else
      ASSERT_TRUE(quad.draw(r, out, tex.get(), v, indices, colour, clip)) << SDL_GetError();
    SDL_RenderFlush(r);
  }
  tex.reset();
  SDL_DestroyRenderer(r);
}

// The first pixel where the two differ, as text; empty where none does.
std::string firstDifference(SDL_Surface* ours, SDL_Surface* theirs) {
  for (int j = 0; j < ours->h; ++j)
    for (int i = 0; i < ours->w; ++i)
      if (at(ours, i, j) != at(theirs, i, j)) return "pixel (" + std::to_string(i) + ", " + std::to_string(j) + ")";
  return "";
}

TEST(TurnedQuad, GivesSdlsOwnMeshPixels) {
  std::mt19937 rng(7);
  const SurfacePtr picture = noisePicture(61, 43, rng);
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
      // At a quarter turn SDL may copy the triangles as rectangles.
      {"a quarter turn", 90, 0.8, {255, 255, 255, 127}, 2, all, SDL_PIXELFORMAT_RGB888},
      {"a half turn", 180, 1.2, {255, 255, 255, 127}, 1, all, SDL_PIXELFORMAT_RGB888},
      {"just off a quarter turn", 270.01, 1.0, {255, 255, 255, 127}, 2, all, SDL_PIXELFORMAT_RGB888},
      {"a hair off a half turn", 180.0005, 1.4, {255, 255, 255, 127}, 3, all, SDL_PIXELFORMAT_RGB888},
      {"mirrored", 0, -1.1, {255, 255, 255, 200}, 1, all, SDL_PIXELFORMAT_RGB888},
      {"a tenth of its size", 77, 0.1, {255, 255, 255, 127}, 1, all, SDL_PIXELFORMAT_RGB888},
      {"many small tiles", 13, 1.9, {255, 255, 255, 127}, 9, all, SDL_PIXELFORMAT_RGB888},
  };
  // SDL picks the texels of a texture that cannot be read; a streaming one is read here.
  for (const int access : {SDL_TEXTUREACCESS_STATIC, SDL_TEXTUREACCESS_STREAMING}) {
    for (const Case& c : cases) {
      SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
      SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, c.format));
      testing_support::fillWithSameNoise(ours.get(), theirs.get(), rng);
      std::vector<int> indices;
      const std::vector<SDL_Vertex> v =
          mesh(57.3F, 48.6F, picture->w, picture->h, c.scale, c.angle, c.colour, c.n, indices);
      drawMesh(theirs.get(), picture.get(), v, indices, c.colour, c.clip, true, SDL_TEXTUREACCESS_STATIC);
      drawMesh(ours.get(), picture.get(), v, indices, c.colour, c.clip, false, access);
      EXPECT_EQ(firstDifference(ours.get(), theirs.get()), "")
          << c.what << (access == SDL_TEXTUREACCESS_STATIC ? ", picked by SDL" : "");
    }
  }
}

// Where each corner falls within its pixel decides which pixels and texels SDL picks:
// many placements at random, of pictures of several sizes.
TEST(TurnedQuad, PicksAsSdlWhereverTheCornersFall) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 150; ++round) {
    const SurfacePtr picture = noisePicture(7 + int(unit(rng) * 90), 5 + int(unit(rng) * 90), rng);
    const double angle = unit(rng) * 360, scale = 0.05 + unit(rng) * 2.5;
    const auto ax = float(20 + unit(rng) * 80), ay = float(15 + unit(rng) * 70);
    const SDL_Color colour{255, 255, 255, Uint8(1 + unit(rng) * 254)};
    const int n = 1 + int(unit(rng) * 4);
    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGB888));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGB888));
    testing_support::fillWithSameNoise(ours.get(), theirs.get(), rng);
    std::vector<int> indices;
    const std::vector<SDL_Vertex> v = mesh(ax, ay, picture->w, picture->h, scale, angle, colour, n, indices);
    const SDL_Rect all{0, 0, 120, 100};
    drawMesh(theirs.get(), picture.get(), v, indices, colour, all, true, SDL_TEXTUREACCESS_STATIC);
    drawMesh(ours.get(), picture.get(), v, indices, colour, all, false, SDL_TEXTUREACCESS_STREAMING);
    ASSERT_EQ(firstDifference(ours.get(), theirs.get()), "")
        << "a " << picture->w << " x " << picture->h << " picture at (" << ax << ", " << ay << "), turned " << angle
        << ", scaled " << scale << ", in " << n << " x " << n << " tiles";
  }
}

// The tests above take the widest blend this processor has; the narrower one must give the
// same pixels, for clear, faded and solid texels, tinted or white, onto either format.
TEST(TurnedQuad, BlendsAlikeFourOrEightAtATime) {
  if (!platform::avx2Here()) GTEST_SKIP() << "one width here";
  std::mt19937 rng(7);
  std::uniform_int_distribution<Uint32> any;
  struct Case {
    const char* what;
    SDL_Color colour;
    bool white;
    Uint32 format;
  };
  const Case cases[] = {
      {"tinted and faded", {200, 90, 30, 170}, false, SDL_PIXELFORMAT_RGB888},
      {"plain", {255, 255, 255, 255}, false, SDL_PIXELFORMAT_RGB888},
      {"a white disc, faded", {253, 187, 34, 140}, true, SDL_PIXELFORMAT_RGB888},
      {"onto a picture with alpha", {120, 255, 60, 99}, false, SDL_PIXELFORMAT_ARGB8888},
      {"a white disc onto a picture with alpha", {255, 255, 255, 3}, true, SDL_PIXELFORMAT_ARGB8888},
  };
  // An odd width: eight, four and one at a time in each row.
  constexpr int w = 29, h = 9;
  std::vector<Uint32> texels(std::size_t(w) * h);
  for (std::size_t k = 0; k < texels.size(); ++k) {
    Uint32 t = any(rng);
    if (k % 3 == 0) t &= 0x00ffffffu;
    if (k % 7 == 1) t |= 0xff000000u;
    if (k < 8) t &= 0x00ffffffu;  // a whole clear group
    texels[k] = t;
  }
  for (const Case& c : cases) {
    std::vector<Uint32> own = texels;
    if (c.white)
      for (Uint32& t : own) t |= 0x00ffffffu;
    SurfacePtr four(SDL_CreateRGBSurfaceWithFormat(0, 40, 12, 32, c.format));
    SurfacePtr eight(SDL_CreateRGBSurfaceWithFormat(0, 40, 12, 32, c.format));
    testing_support::fillWithSameNoise(four.get(), eight.get(), rng);
    const int pitch = w * int(sizeof(Uint32));
    platform::blendMeshTexels(own.data(), pitch, w, h, c.colour, four.get(), 3, 2, c.white, 4);
    platform::blendMeshTexels(own.data(), pitch, w, h, c.colour, eight.get(), 3, 2, c.white, 8);
    ASSERT_EQ(firstDifference(eight.get(), four.get()), "") << c.what;
  }
}

}  // namespace

// A picture's solid parts are copied and the rest blended: the parts must be fully
// opaque, and the parts with the rest must cover the picture exactly once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/PictureBaker.h"

namespace {

using platform::SolidParts;

// A w x h picture, opaque but for the given translucent rows and columns.
platform::SurfacePtr picture(int w, int h, const std::vector<int>& seamRows, const std::vector<int>& seamColumns) {
  platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool seam = false;
      for (int r : seamRows) seam = seam || r == y;
      for (int c : seamColumns) seam = seam || c == x;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = seam ? 0xd0806040u : 0xff806040u;
    }
  return s;
}

// How often each pixel is covered by the parts and the rest together.
std::vector<int> coverage(int w, int h, const SolidParts& solid) {
  std::vector<SDL_Rect> rest;
  platform::partsLeft(w, h, solid, rest);
  std::vector<int> times(std::size_t(w * h), 0);
  const std::vector<SDL_Rect>& left = rest;
  for (const std::vector<SDL_Rect>* list : {&solid, &left})
    for (const SDL_Rect& r : *list)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (x >= 0 && y >= 0 && x < w && y < h) ++times[std::size_t(y * w + x)];
  return times;
}

TEST(PictureParts, SeamRowsSplitTheSolidBandsAndAnEdgeColumnNarrowsThem) {
  // As a scene of shapes comes out: faint seams where two shapes meet, a soft right edge.
  const auto s = picture(200, 300, {120, 121, 250}, {199});
  const SolidParts parts = platform::solidParts(s.get());
  const SolidParts expected{{0, 0, 199, 120}, {0, 122, 199, 128}, {0, 251, 199, 49}};
  ASSERT_EQ(parts.size(), expected.size());
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&parts[i], &expected[i])) << "part " << i;
}

TEST(PictureParts, SmallBandsAreLeftToBlendAndOnlyTheLargestAreKept) {
  // Seams every 10 rows leave bands too small to be worth a copy of their own.
  std::vector<int> every10;
  for (int y = 0; y < 100; y += 10) every10.push_back(y);
  EXPECT_TRUE(platform::solidParts(picture(40, 100, every10, {}).get()).empty());

  // Eight large bands: the four largest stay, in order from the top.
  const auto s = picture(100, 700, {40, 90, 200, 260, 400, 480, 600}, {});
  const SolidParts parts = platform::solidParts(s.get());
  ASSERT_EQ(parts.size(), platform::kMaxSolidParts);
  const int tops[] = {91, 261, 481, 601};
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].y, tops[i]) << "part " << i;
}

TEST(PictureParts, PartsAndTheRestCoverThePictureExactlyOnce) {
  struct Case {
    const char* what;
    int w, h;
    SolidParts solid;
  };
  const Case cases[] = {
      {"no solid part", 30, 20, {}},
      {"all of it", 30, 20, {{0, 0, 30, 20}}},
      {"a band in the middle, narrowed", 30, 20, {{3, 5, 20, 10}}},
      {"bands touching the top and the bottom", 30, 20, {{0, 0, 30, 4}, {2, 12, 28, 8}}},
      {"bands with rows between", 30, 40, {{0, 2, 30, 5}, {5, 9, 10, 3}, {0, 20, 29, 19}}},
  };
  for (const Case& c : cases) {
    for (const SDL_Rect& r : c.solid) ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= c.w && r.y + r.h <= c.h);
    const auto times = coverage(c.w, c.h, c.solid);
    for (std::size_t i = 0; i < times.size(); ++i)
      ASSERT_EQ(times[i], 1) << c.what << ": pixel (" << i % std::size_t(c.w) << ", " << i / std::size_t(c.w) << ")";
  }
}

TEST(PictureParts, EverySolidPartOfARealPictureIsOpaque) {
  const auto s = picture(120, 90, {30, 61}, {0, 119});
  for (const SDL_Rect& r : platform::solidParts(s.get()))
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        ASSERT_EQ(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24, 255u);
}

}  // namespace

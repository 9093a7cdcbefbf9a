// The text cache: a line is drawn by its face, with the letters the face lacks taken from
// its fallback.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace fs = std::filesystem;
using namespace platform;

TEST(TextCache, CharactersTheFaceLacksComeFromItsFallback) {
  const fs::path face = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
  const fs::path other = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
  if (!fs::exists(face) || !fs::exists(other)) GTEST_SKIP() << "fonts-nanum is not installed";
  TtfLibrary ttf;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(pixels.get()));
  FontPtr f(TTF_OpenFont(face.c_str(), 30)), fallback(TTF_OpenFont(other.c_str(), 30));
  ASSERT_TRUE(renderer && f && fallback);
  ASSERT_FALSE(TTF_GlyphIsProvided32(f.get(), 0xE9)) << "the face lacks the accented e";
  const auto width = [](TTF_Font* font, const char* text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text, &w, &h);
    return w;
  };
  TextCache cache(renderer.get());
  // "a" from the face, "é" from the fallback, side by side on one line.
  const auto line = cache.get(f.get(), 0, "a\u00e9a", {fallback.get()});
  ASSERT_NE(line.texture, nullptr);
  EXPECT_NEAR(line.width, 2 * width(f.get(), "a") + width(fallback.get(), "\u00e9"), 2);
  EXPECT_GE(line.height, TTF_FontHeight(f.get()));
  // A line the face covers is drawn by the face alone, as before.
  EXPECT_NEAR(cache.get(f.get(), 0, "Paris", {fallback.get()}).width, width(f.get(), "Paris"), 1);
}

// "xé" with é from a fallback of another design: its e as tall as the x, on the same
// baseline (the fallback's small letters are taller, and stand lower, in a face of their own).
TEST(TextCache, AFallbacksLettersStandOnTheFacesBaselineAsTallAsItsOwn) {
  const fs::path face = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
  const fs::path other = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
  if (!fs::exists(face) || !fs::exists(other)) GTEST_SKIP() << "fonts-nanum is not installed";
  TtfLibrary ttf;
  constexpr int kSize = 60, kW = 200, kH = 120;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(pixels.get()));
  const FallbackFit fit = fitFallback(face, other);
  FontPtr f(TTF_OpenFont(face.c_str(), kSize)), fallback(TTF_OpenFont(other.c_str(), fit.fallbackSize(kSize)));
  ASSERT_TRUE(renderer && f && fallback);
  TextCache cache(renderer.get());
  const auto line = cache.get(f.get(), 0, "x\u00e9", {fallback.get(), fit.rise(kSize)});
  ASSERT_NE(line.texture, nullptr);
  SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer.get());
  const SDL_Rect to{0, 0, line.width, line.height};
  SDL_RenderCopy(renderer.get(), line.texture, nullptr, &to);
  SDL_RenderPresent(renderer.get());
  const auto ink = [&](int x, int y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
    return ((row[x] >> 16) & 0xFF) > 128;
  };
  // Each letter (columns with ink between empty ones): its body, the rows with ink from
  // its lowest up to the first empty one (below an accent).
  struct Body {
    int top, bottom;
  };
  std::vector<Body> letters;
  for (int x = 0; x < kW;) {
    int end = x;
    const auto columnInked = [&](int c) {
      for (int y = 0; y < kH; ++y)
        if (ink(c, y)) return true;
      return false;
    };
    while (end < kW && columnInked(end)) ++end;
    if (end == x) {
      ++x;
      continue;
    }
    const auto rowInked = [&](int y) {
      for (int c = x; c < end; ++c)
        if (ink(c, y)) return true;
      return false;
    };
    int bottom = kH - 1;
    while (!rowInked(bottom)) --bottom;
    int top = bottom;
    while (top > 0 && rowInked(top - 1)) --top;
    letters.push_back({top, bottom});
    x = end;
  }
  ASSERT_EQ(letters.size(), 2u);
  // Within the e's round overshoot of the x's flat top and bottom.
  EXPECT_NEAR(letters[1].bottom, letters[0].bottom, 1) << "on the face's baseline";
  EXPECT_NEAR(letters[1].top, letters[0].top, 1) << "as tall as the face's small letters";
}

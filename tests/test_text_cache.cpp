// The text cache: a line is drawn by its face, with the letters the face lacks taken from
// its fallback.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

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
  const auto line = cache.get(f.get(), 0, "a\u00e9a", fallback.get());
  ASSERT_NE(line.texture, nullptr);
  EXPECT_NEAR(line.width, 2 * width(f.get(), "a") + width(fallback.get(), "\u00e9"), 2);
  EXPECT_GE(line.height, TTF_FontHeight(f.get()));
  // A line the face covers is drawn by the face alone, as before.
  EXPECT_NEAR(cache.get(f.get(), 0, "Paris", fallback.get()).width, width(f.get(), "Paris"), 1);
}

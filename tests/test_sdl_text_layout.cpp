// A frame's texts are laid out once, as they are recorded, and painted at the frame's
// end: the lines they point to must outlive the rest of that frame's recording.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

const fs::path kFont = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

TEST(TextCacheFrames, AFramesLinesOutliveItsCapacityUntilTheNextFrame) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
  TtfLibrary ttf;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(pixels.get()));
  FontPtr font(TTF_OpenFont(kFont.c_str(), 20));
  ASSERT_TRUE(renderer && font);
  TextCache cache(renderer.get(), 4);
  cache.newFrame();
  const auto first = cache.get(font.get(), 0, "line 0");
  for (int i = 1; i < 10; ++i) cache.get(font.get(), 0, "line " + std::to_string(i));
  EXPECT_EQ(cache.size(), 10u) << "nothing asked for this frame goes";
  EXPECT_EQ(cache.get(font.get(), 0, "line 0").texture, first.texture) << "the first line is still the one made";
  int w = 0;
  EXPECT_EQ(SDL_QueryTexture(first.texture, nullptr, nullptr, &w, nullptr), 0) << SDL_GetError();
  EXPECT_EQ(w, first.width);
  // The next frame's first new line brings the cache back within its capacity.
  cache.newFrame();
  cache.get(font.get(), 0, "line 3");
  cache.get(font.get(), 0, "line 10");
  EXPECT_EQ(cache.size(), 4u);
}

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "crumbeak-text-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(CanvasTextLayout, AFrameOfMoreTextsThanTheCacheHoldsPaintsItsFirst) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
  TtfLibrary ttf;
  rt::AssetCatalog assets;
  assets.addFont({"font0", kFont, 30, {}});
  OffscreenCanvas canvas(assets);
  TempDir dir;
  // The first text, white on black at the top left; then more distinct texts than the
  // line cache keeps, all at the bottom right.
  canvas.beginFrame(0, 0);
  rt::TextDraw first{"WW#WW", "font0", 10, 10};
  canvas.text(first);
  for (int i = 0; i < 600; ++i) canvas.text(rt::TextDraw{std::to_string(i), "font0", 500, 920});
  canvas.endFrame();
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(canvas.savePng(file.string()));
  SurfacePtr shot(IMG_Load(file.c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_TRUE(rgb);
  // Both of its lines show.
  const auto brightRows = [&](int y0, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
      for (int x = 10; x < 80; ++x)
        if ((row[x] & 0xff) > 200) {
          ++rows;
          break;
        }
    }
    return rows;
  };
  EXPECT_GT(brightRows(10, 40), 5) << "the first line";
  EXPECT_GT(brightRows(45, 80), 5) << "the second line";
}

}  // namespace

// Asset files that come in after the game has started, as a web page loads them: the window
// never shows a frame that draws a picture or a text whose file is not in yet (it names
// those files and keeps what it showed), and shows it whole once they are in; a looped
// sound asked for meanwhile starts when its file comes in, unless it was stopped.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlAudio.h"
#include "runtime/Assets.h"

using namespace platform;
using namespace testing_support;

namespace {

std::string square(const char* colour) {
  return std::string(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill=")") +
         colour + R"("/></svg>)";
}

// A tree with a red picture that is in, and a blue one and a font that are on their way.
struct LateTree {
  // dir is declared before root because members are initialised in the order they are declared,
  // and root is read from dir.path().
  TempDir dir;
  std::filesystem::path root = dir.path();
  rt::AssetCatalog assets;
  LateTree() {
    writeFile(
        root / "sprites/manifest.json",
        R"({"spr_red": {"frames": 1, "width": 40, "height": 40}, "spr_blue": {"frames": 1, "width": 40, "height": 40}})");
    writeFile(root / "sprites/spr_red/0.svg", square("#ff0000"));
    writeFile(root / "fonts/fonts.json", R"({"font0": {"file": "f.ttf", "size": 30}})");
    std::filesystem::create_directories(root / "sounds");
    // The two paths given here are named by the manifests written above but have no file on the
    // disk yet, so the catalogue starts with both on their way.
    assets = rt::AssetCatalog::load(root, {"sprites/spr_blue/0.svg", "fonts/f.ttf"});
  }
  // Writes the files first and reports them to the catalogue afterwards, so that a file reported
  // as in can be read. The reports carry full paths under root, while load() took paths relative
  // to it.
  void arrive() {
    writeFile(root / "sprites/spr_blue/0.svg", square("#0000ff"));
    std::filesystem::copy_file(kFont, root / "fonts/f.ttf");
    for (const char* file : {"sprites/spr_blue/0.svg", "fonts/f.ttf"}) assets.arrived(root / file);
  }
};

rt::SpriteDraw at(const char* sprite, double x, double y) {
  rt::SpriteDraw d;
  d.sprite = sprite;
  d.x = x;
  d.y = y;
  return d;
}

}  // namespace

TEST(FilesArriving, AFrameWaitingForAFileIsNotShownAndIsShownWholeOnceItIsIn) {
  LateTree tree;
  std::string why;
  const auto window = offscreenWindow(tree.assets, why);
  if (!window) GTEST_SKIP() << why;
  auto& canvas = window->canvas();
  SDL_Surface* screen = SDL_GetWindowSurface(window->window());
  if (window->accelerated() || !screen) GTEST_SKIP() << "the shown pixels are read from a software window";
  // Turns canvas coordinates into a window pixel: the letterbox offset plus the coordinate times
  // the scale. With an offset of 0 and a scale of 0.5, canvas (100, 300) is read at pixel (50,
  // 150). The surface is fetched anew on each call, since SDL may replace it when the window
  // changes.
  const auto shown = [&](double x, double y) {
    SDL_Surface* s = SDL_GetWindowSurface(window->window());
    return pixelAt(s, int(window->letterbox().offsetX + x * canvas.scale()),
                   int(window->letterbox().offsetY + y * canvas.scale()));
  };
  rt::TextDraw words;
  words.text = "Hello";
  words.font = "font0";
  words.x = 270;
  words.y = 600;
  words.color = rt::kWhite;
  const auto frame = [&](bool late) {
    canvas.beginFrame(0, 0);
    canvas.sprite(at("spr_red", 100, late ? 300 : 100));  // moved: a frame shown shows it moved
    if (late) {
      canvas.sprite(at("spr_blue", 300, 100));
      canvas.text(words);
    }
    canvas.endFrame();
  };

  frame(false);
  EXPECT_TRUE(canvas.awaited().empty());
  EXPECT_GT(shown(100, 100).r, 200) << "the picture that is in shows";

  frame(true);
  // Comparing vectors fixes the order as well: the sprite's file comes before the font's, as the
  // frame draws the sprite first.
  const std::vector<std::filesystem::path> awaited = {tree.root / "sprites/spr_blue/0.svg", tree.root / "fonts/f.ttf"};
  EXPECT_EQ(canvas.awaited(), awaited);
  EXPECT_GT(shown(100, 100).r, 200) << "the frame waiting for its files is not shown";
  EXPECT_LT(shown(100, 300).r, 50) << "the frame waiting for its files is not shown";

  tree.arrive();
  // The late frame is drawn again with the same content; the difference is that its files are now
  // in.
  frame(true);
  EXPECT_TRUE(canvas.awaited().empty());
  EXPECT_GT(shown(300, 100).b, 200) << "once in, the picture shows";
  EXPECT_GT(shown(100, 300).r, 200) << "and the frame is shown whole";
  EXPECT_LT(shown(100, 100).r, 50);
}

TEST(FilesArriving, ALoopAskedForBeforeItsFileIsInStartsWhenItComesUnlessStopped) {
  struct Case {
    const char* what;
    const char* sound;
    std::function<void(SdlAudio&)> before;  // while the file is on its way
    bool playsAfter;
    // A case without this step leaves an empty function, which tests false below and is skipped.
    std::function<void(SdlAudio&)> after = {};  // once it is in
  };
  const Case cases[] = {
      {"music looped", "bgm00", [](SdlAudio& a) { a.play("bgm00", true); }, true},
      {"an effect looped", "e_loop", [](SdlAudio& a) { a.play("e_loop", true); }, true},
      {"an effect played once is missed", "e_loop", [](SdlAudio& a) { a.play("e_loop", false); }, false},
      {"music stopped before it came", "bgm00",
       [](SdlAudio& a) {
         a.play("bgm00", true);
         a.stop("bgm00");
       },
       false},
      {"music replaced by a piece that is in", "bgm00",
       [](SdlAudio& a) {
         a.play("bgm00", true);
         a.play("bgm01", true);
       },
       false},
      {"everything stopped", "e_loop",
       [](SdlAudio& a) {
         a.play("e_loop", true);
         a.stopAll();
       },
       false},
      {"paused when it came: it starts on resuming", "bgm00",
       [](SdlAudio& a) {
         a.play("bgm00", true);
         a.pauseAll();
       },
       true, [](SdlAudio& a) { a.resumeAll(); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir.path();
    writeFile(root / "sprites/manifest.json", "{}");
    writeFile(root / "fonts/fonts.json", "{}");
    // bgm01 is on the disk from the start, so the case that replaces bgm00 has a piece that can
    // play at once.
    writeWav(root / "sounds/bgm01.wav", 2);
    auto assets = rt::AssetCatalog::load(root, {"sounds/bgm00.wav", "sounds/e_loop.wav"});
    SdlAudio audio(assets, SdlAudio::Output::Dummy);
    if (audio.output() == SdlAudio::Output::Silent) GTEST_SKIP() << "no mixer here";
    c.before(audio);
    // One expectation serves both moments, before and after the file comes in: a request that was
    // stopped, replaced or made for a single play must not count as playing at either.
    EXPECT_EQ(audio.isPlaying(c.sound), c.playsAfter) << c.what << ": a waiting loop counts as playing";
    for (const char* file : {"sounds/bgm00.wav", "sounds/e_loop.wav"}) {
      writeWav(root / file, 2);
      assets.arrived(root / file);
    }
    // Called after both files are reported, so that a waiting loop finds its file already in the
    // catalogue.
    audio.filesArrived();
    if (c.after) c.after(audio);
    // The mixer is asked as well as SdlAudio. Music has a single slot, which bgm01 holds in the
    // replacing case, so the name has to match too. Effects are counted over all channels with -1,
    // and exactly 1 also shows that the loop was not started twice.
    const bool playing =
        std::string(c.sound) == "bgm00" ? Mix_PlayingMusic() == 1 && audio.isPlaying("bgm00") : Mix_Playing(-1) == 1;
    EXPECT_EQ(playing, c.playsAfter) << c.what;
    EXPECT_EQ(audio.isPlaying(c.sound), c.playsAfter) << c.what;
  }
}

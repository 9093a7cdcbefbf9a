// The game as the window plays it: the window's keys meet the stand-in advertisements
// before the game, as a phone's keys meet its videos.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "SdlTestSupport.h"
#include "app/WindowGame.h"
#include "platform/FileStorage.h"

namespace {

class WindowGameTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Both variables are set before the game is built, since SDL reads them when it starts video
    // and audio; the final 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      game_ = std::make_unique<app::WindowGame>(storage_, 7);
    } catch (const std::exception& e) {
      // Skipping in SetUp also keeps the test body from running, so game_ is not used while null.
      GTEST_SKIP() << "no window here: " << e.what();
    }
  }
  void frames(int n) {
    // Each step is a thirtieth of a second, so 100 frames play about 3.3 seconds of game time.
    for (int i = 0; i < n; ++i) game_->frame(1.0 / 30);
  }
  void frame() { frames(1); }
  rt::World& world() { return game_->world(); }

 protected:
  void pressEscape() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // SDL copies the event into its queue, and polling at once lets a test check the key's effect
    // without running a frame.
    game_->pollEvents();
  }

  // Declaration order matters: storage_ takes its path from saves_, and destruction runs
  // backwards, so the game goes before its storage and the storage before the directory.
  testing_support::TempDir saves_;
  platform::FileStorage storage_{saves_.path()};
  std::unique_ptr<app::WindowGame> game_;
};

TEST_F(WindowGameTest, EscapeClosesAStandInVideoCardAndOtherwiseGoesToTheGame) {
  testing_support::walkThroughIntro(*this);
  frames(100);  // the stand-in videos load
  auto* video = world().ads().secondary;
  ASSERT_TRUE(video && video->canShow() == 1);
  video->show();
  frame();
  pressEscape();
  EXPECT_EQ(video->canShow(), 0) << "the card is gone and its next video loading";
  EXPECT_EQ(world().countKind("ExitDialog"), 0) << "the key was the card's, not the game's";
  frame();
  pressEscape();
  EXPECT_EQ(world().countKind("ExitDialog"), 1) << "over the shop, Escape asks whether to quit";
}

}  // namespace

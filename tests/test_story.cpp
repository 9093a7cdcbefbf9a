// The start screen's timeline and the intro's pages and music.
#include <algorithm>

#include "GameFixture.h"
#include "screens/story/StartScreen.h"

using testing_support::GameFixture;

namespace {

// Drives a booted game frame by frame and compares what it draws, plays and stores with fixed
// frame numbers, sprite images and sounds. The tests that page through the intro first call
// throughStartScreen and run one more frame to reach the intro room, then click IntroNextButton
// five times with three frames after each click. What is on screen is read from the canvas's last
// frame, and what is heard from the audio's event list, which takeEvents empties.
class StoryTest : public GameFixture {};

TEST_F(StoryTest, TheStartScreenSettlesShowsItsBarAndMovesOnAtFrame200) {
  auto* screen = world().first<game::StartScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->xscale, 5);
  EXPECT_EQ(game->audio().events().front().sound, "e_loading");
  // Zero means not seen yet, so each of the two keeps the first frame that meets its condition.
  long firstShown = 0, fullAt = 0;
  double minScale = 5;
  while (room() == game::kStartRoom && world().frame() < 400) {
    frames(1);
    // The last frame of the loop may already have changed the room, and the start screen's values
    // are read only while its own room is up.
    if (room() != game::kStartRoom) break;
    minScale = std::min(minScale, screen->xscale);
    if (!firstShown && screen->barShown > 0.5) firstShown = world().frame();
    if (!fullAt && screen->progress >= 100) fullAt = world().frame();
    // Checking both neighbouring frames pins the switch of the animation speed to frame 75
    // exactly.
    if (world().frame() == 74) {
      EXPECT_EQ(screen->imageSpeed, 0);
    }
    if (world().frame() == 75) {
      EXPECT_DOUBLE_EQ(screen->imageSpeed, 0.08);
    }
  }
  EXPECT_EQ(firstShown, 123);
  EXPECT_EQ(fullAt, 189);
  EXPECT_EQ(world().frame(), 200);
  EXPECT_GT(minScale, 1.0) << "the logo settles just above 1: only the tolerance lets the bar show";
  EXPECT_EQ(room(), game::kMainRoom);
}

TEST_F(StoryTest, AFirstLaunchGoesFromTheLoadingScreenToTheIntroWithoutAFrameOfTheShop) {
  const auto drew = [&](const std::string& sprite) {
    const auto& f = game->canvas().lastFrame();
    return std::any_of(f.begin(), f.end(), [&](const auto& e) {
      const auto* s = std::get_if<rt::SpriteDraw>(&e);
      return s && s->sprite == sprite;
    });
  };
  // The shop's bars are looked for after each frame, the one that first shows the intro included.
  // The limit of 400 ends the loop if the intro never appears.
  while (!drew("spr_intro_img") && world().frame() < 400) {
    frames(1);
    ASSERT_FALSE(drew("spr_topbar") || drew("spr_bottombar")) << "frame " << world().frame() << " in " << room();
  }
  EXPECT_EQ(room(), game::kIntroRoom);
}

TEST_F(StoryTest, TheLoadingSoundPlaysWhateverTheSoundSetting) {
  state().soundeffecton = 0;
  // Drops the sounds of the boot, which include an e_loading of its own, so that the single event
  // counted below comes from the screen created here.
  game->audio().takeEvents();
  world().create<game::StartScreen>(270, 380);
  const auto events = game->audio().takeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].sound, "e_loading");
}

TEST_F(StoryTest, TheIntroShowsFivePagesPerLanguageAndHandsTheMusicOver) {
  struct Case {
    double language;
    int firstFrame;
  };
  // Korean pages are images 0 to 4 and English ones 5 to 9, hence the first frame of 5 for
  // language 1.
  for (const Case c : {Case{0, 0}, Case{1, 5}}) {
    boot();
    throughStartScreen();
    frames(1);
    ASSERT_EQ(room(), game::kIntroRoom);
    state().languagepick = c.language;
    EXPECT_FALSE(game->audio().isPlaying("bgm00"));
    EXPECT_TRUE(game->audio().isPlaying("bgm01"));
    // Each draw of the page sprite is recorded, so a page skipped, repeated or drawn twice in a
    // frame breaks the comparison at the end.
    std::vector<int> pages;
    for (int page = 0; page < 5; ++page) {
      frames(1);
      for (const auto& e : game->canvas().lastFrame())
        if (const auto* s = std::get_if<rt::SpriteDraw>(&e); s && s->sprite == "spr_intro_img")
          pages.push_back(s->image);
      for (const auto& e : game->canvas().lastFrame())
        if (const auto* s = std::get_if<rt::SpriteDraw>(&e); s && s->sprite == "spr_intro_btn") {
          EXPECT_EQ(s->image, page == 4 ? 1 : 0) << "page " << page;
        }
      clickKind("IntroNextButton");
      frames(3);
    }
    EXPECT_EQ(pages,
              (std::vector<int>{c.firstFrame, c.firstFrame + 1, c.firstFrame + 2, c.firstFrame + 3, c.firstFrame + 4}));
    // The fourth frame after the last click: by then the shop must be up and the music changed
    // back.
    frames(1);
    EXPECT_EQ(room(), game::kMainRoom);
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_TRUE(game->audio().isPlaying("bgm00"));
    EXPECT_FALSE(game->audio().isPlaying("bgm01"));
  }
}

TEST_F(StoryTest, TapsEarnNothingOnAnyIntroPageWheneverItsPagesAreTurned) {
  // The start-up reset falls on the intro's fifth frame: turn the first page before it,
  // on it and after it, with a finger pressing somewhere on every frame.
  for (int firstTurn : {0, 1, 3, 4, 5, 6, 12}) {
    SCOPED_TRACE(firstTurn);
    boot();
    throughStartScreen();
    frames(1);
    ASSERT_EQ(room(), game::kIntroRoom);
    int paidTaps = 0;
    // Lifting before pressing gives each frame a new press instead of one long hold, and the last
    // lift leaves no finger down when the next button is clicked. With n of 0 only the lift
    // happens.
    auto pressEveryFrame = [&](int n) {
      for (int i = 0; i < n; ++i) {
        world().pointerUp(100, 300);
        world().pointerDown(100, 300);
        frames(1);
        // Events are taken after each frame so that a tap sound is matched with the room of that
        // frame. The presses after the fifth click can reach the shop, where a tap sound is no
        // mistake.
        for (const auto& e : game->audio().takeEvents())
          if (room() == game::kIntroRoom && e.sound == "e_tap") ++paidTaps;
      }
      world().pointerUp(100, 300);
    };
    pressEveryFrame(firstTurn);
    for (int page = 0; page < 5; ++page) {
      clickKind("IntroNextButton");
      pressEveryFrame(3);
    }
    EXPECT_EQ(room(), game::kMainRoom);
    EXPECT_EQ(paidTaps, 0);
    EXPECT_EQ(state().backpanonoff, 0) << "the shop opens to taps when the intro ends";
  }
}

TEST_F(StoryTest, WithMusicOffTheIntroIsSilentAndStartsNothingOnReturn) {
  throughStartScreen();
  state().soundbgmon = 0;
  frames(1);  // the controller stops bgm00, then the move to the intro
  EXPECT_FALSE(game->audio().isPlaying("bgm01"));
  for (int page = 0; page < 5; ++page) {
    clickKind("IntroNextButton");
    frames(3);
  }
  frames(1);
  EXPECT_EQ(room(), game::kMainRoom);
  // With music on, the return to the shop starts bgm00, so its silence here shows that the setting
  // is respected on the way back too.
  EXPECT_FALSE(game->audio().isPlaying("bgm00"));
  EXPECT_FALSE(game->audio().isPlaying("bgm01"));
}

}  // namespace

// The desktop advertisement stand-ins: videos that load, show and send their notice, the
// interstitial, and the banner where it was moved, over the game.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/ads/DesktopAds.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace testing_support;

class DesktopAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test runs with canvas_ still null.
    if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
    canvas_ = std::make_unique<OffscreenCanvas>(assets_);
    // The canvas gets two callbacks: one paints the advertisements over the game, the other
    // reports their look and the area they cover. Both capture this fixture and reach ads_ only
    // when they are called, since ads_ is set up by the fixture's members and not here.
    canvas_->setOverlay([this](SDL_Renderer* r, int w, int h) { ads_.draw(r, w, h); },
                        [this](int w, int h) {
                          return SdlCanvas::OverlayState{ads_.look(), ads_.drawnArea(w, h)};
                        });
    s_ = ads_.services();
    // Set up as the game does on Android.
    s_.primary->setup("app", "zone", "");
    s_.primary->videoAvailable("zone");
    s_.secondary->setup("game");
    s_.secondary->setTestMode(false);
    s_.interstitial->setup("inter");
    s_.interstitial->load();
  }
  void drawFrame() {
    canvas_->beginFrame(0, 0);
    canvas_->endFrame();
  }
  // A tap on the card's close button, wherever the card put it.
  void tapClose() {
    const auto x = ads_.closeButton(540, 960);
    ads_.handlePointer(PointerAction::Down, int(x.x), int(x.y));
    ads_.handlePointer(PointerAction::Up, int(x.x), int(x.y));
  }

  rt::AssetCatalog assets_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  // Declared before ads_ because the notice callback of ads_ appends to it. Members are destroyed
  // in reverse order, so the list outlives its writer.
  std::vector<std::string> notices_;
  DesktopAds ads_{kFont,
                  [] {
                    return rt::DisplaySize{540, 960};
                  },
                  [this](const rt::Notice& n) { notices_.push_back(n.type); }};
  rt::AdServices s_;
};

TEST_F(DesktopAdsTest, PresentsItselfAsAPlatformWhoseServicesAreSetUp) {
  EXPECT_EQ(s_.platform, rt::Platform::Android);
  EXPECT_TRUE(s_.banner && s_.primary && s_.secondary && s_.interstitial);
}

TEST_F(DesktopAdsTest, VideosBecomeAvailableAfterLoadingAndAfterEachShow) {
  EXPECT_FALSE(s_.primary->videoAvailable("zone"));
  EXPECT_EQ(s_.secondary->canShow(), 0);
  // A tenth of a second beyond the loading time, so the result does not hang on how the exact
  // limit is compared.
  ads_.update(DesktopAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(s_.primary->videoAvailable("zone"));
  EXPECT_FALSE(s_.primary->videoAvailable("another zone"));
  EXPECT_EQ(s_.secondary->canShow(), 1);

  s_.primary->showVideo("zone");
  EXPECT_TRUE(ads_.covering());
  // The secondary video was loaded a moment ago, so it is the card on screen that blocks it and
  // not its loading.
  EXPECT_EQ(s_.secondary->canShow(), 0) << "one card at a time";
  drawFrame();
  tapClose();
  EXPECT_FALSE(ads_.covering());
  EXPECT_FALSE(s_.primary->videoAvailable("zone")) << "the next video is still loading";
  ads_.update(DesktopAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(s_.primary->videoAvailable("zone"));
}

TEST_F(DesktopAdsTest, OnlyASecondaryVideoWatchedToItsEndSendsTheNotice) {
  struct Case {
    bool secondary;
    double watchSeconds;
    std::size_t notices;
  } cases[] = {
      {true, DesktopAds::kVideoSeconds + 0.1, 1},
      {true, DesktopAds::kVideoSeconds - 1, 0},  // closed early
      {false, DesktopAds::kVideoSeconds + 0.1, 0},
  };
  for (const auto& c : cases) {
    notices_.clear();
    // Each show uses up its video, so every case needs another loading time before it can show
    // one.
    ads_.update(DesktopAds::kLoadSeconds + 0.1);
    c.secondary ? s_.secondary->show() : s_.primary->showVideo("zone");
    ASSERT_TRUE(ads_.covering());
    drawFrame();
    // The time is given in two halves, so the card has to add up the updates. Neither half alone
    // reaches the video's length.
    ads_.update(c.watchSeconds / 2);
    ads_.update(c.watchSeconds / 2);
    EXPECT_TRUE(ads_.handlePointer(PointerAction::Down, 270, 480)) << "the card takes every tap";
    ads_.handlePointer(PointerAction::Up, 270, 480);
    EXPECT_TRUE(ads_.covering()) << "only the close button closes";
    tapClose();
    EXPECT_FALSE(ads_.covering());
    // Leaves time for a notice that comes after closing. The exact count below also catches one
    // sent twice, or one sent late for a video closed early.
    ads_.update(10);
    ASSERT_EQ(notices_.size(), c.notices) << "secondary " << c.secondary << " watched " << c.watchSeconds;
    if (c.notices) {
      EXPECT_EQ(notices_[0], rt::kSecondaryVideoCompleted);
    }
  }
}

TEST_F(DesktopAdsTest, InterstitialIsReadyOnceLoadedAndUsedUpByShowing) {
  // A separate instance, because the fixture's interstitial has already been set up. Here load()
  // comes without setup() and must not lead to "Ready".
  DesktopAds fresh(kFont, [] { return rt::DisplaySize{540, 960}; });
  auto never = fresh.services().interstitial;
  never->load();
  EXPECT_NE(never->status(), "Ready") << "never set up, as on iOS";

  // SetUp loaded it and no time has passed since, so unlike the videos it needs no update() to
  // become ready.
  EXPECT_EQ(s_.interstitial->status(), "Ready");
  s_.interstitial->show();
  EXPECT_TRUE(ads_.covering());
  EXPECT_NE(s_.interstitial->status(), "Ready");
  drawFrame();
  tapClose();
  EXPECT_FALSE(ads_.covering());
  s_.interstitial->load();
  EXPECT_EQ(s_.interstitial->status(), "Ready");
}

TEST_F(DesktopAdsTest, BannerSitsWhereItWasMovedAndTakesItsTaps) {
  s_.banner->setup("banner");
  s_.banner->addBanner("banner", 1);
  const double w = s_.banner->bannerWidth(), h = s_.banner->bannerHeight();
  ASSERT_GT(w, 0);
  // Centred and flush with the bottom: x + w / 2 is 270 and y + h is 960, whatever size the banner
  // has. The checks allow one pixel for rounding.
  s_.banner->moveBanner((540 - w) * 0.5, 960 - h);
  drawFrame();
  const auto r = ads_.bannerRect(540, 960);
  EXPECT_NEAR(r.x + r.w / 2, 270, 1);
  EXPECT_NEAR(r.y + r.h, 960, 1);
  EXPECT_TRUE(ads_.handlePointer(PointerAction::Down, 270, 955));
  // A false answer means the tap was not taken, so it is left for the game. The strip takes only
  // what falls on it, while a card takes every tap.
  EXPECT_FALSE(ads_.handlePointer(PointerAction::Down, 270, 480));
  // The strip is drawn there, over the game (sampled clear of its writing).
  const Rgb strip = pixelAt(canvas_->surface(), int(r.x + r.w - 4), int(r.y + r.h / 2));
  // The three channels add up to at most 765, so more than 600 means a light strip.
  EXPECT_GT(strip.r + strip.g + strip.b, 600);
}

// The stand-in advertisement services without a window: what each service answers as
// it is set up, loads, shows and closes; the secondary video's notice; the close button;
// the back key; the banner's place across resizes; when the overlay must be drawn again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/StandInAds.h"
#include "platform/sdl/Letterbox.h"

using platform::StandInAds;

namespace {

constexpr double kLoaded = StandInAds::kLoadSeconds;
constexpr double kWatched = StandInAds::kVideoSeconds;

// The services on a display of their own, with the notices they sent.
struct Ads {
  // Set up as the game does on Android.
  void setUpAll() {
    s.primary->setup("app", "zone", "");
    s.secondary->setup("game");
    s.interstitial->setup("inter");
  }
  // Everything set up and loaded.
  void ready() {
    setUpAll();
    s.interstitial->load();
    model.update(kLoaded);
  }
  void closeCard() {
    model.pressCard(true);
    model.releaseCard(true);
  }

  rt::DisplaySize display{540, 960};
  std::vector<std::string> notices;
  StandInAds model{[this] { return display; }, [this](const rt::Notice& n) { notices.push_back(n.type); }};
  rt::AdServices s = model.services();
};

TEST(StandInAdsTest, EachServiceAnswersByWhereItStands) {
  struct Case {
    const char* what;
    std::function<void(Ads&)> steps;
    // What the services then answer.
    double canShow;       // the secondary's
    const char* status;   // the interstitial's
    bool videoAvailable;  // the primary's, for its zone
    bool covering;
  };
  const Case cases[] = {
      {"never set up",
       [](Ads& t) {
         t.s.interstitial->load();
         t.model.update(10);
       },
       0, "NotSetUp", false, false},
      {"still loading",
       [](Ads& t) {
         t.setUpAll();
         t.model.update(kLoaded - 0.01);
       },
       0, "NotLoaded", false, false},
      {"loaded", [](Ads& t) { t.ready(); }, 1, "Ready", true, false},
      {"shown before loading: nothing happens",
       [](Ads& t) {
         t.setUpAll();
         t.s.primary->showVideo("zone");
         t.s.secondary->show();
         t.s.interstitial->show();
       },
       0, "NotLoaded", false, false},
      {"a set-up again mid-load keeps the load's end",
       [](Ads& t) {
         t.setUpAll();
         t.model.update(kLoaded - 1);
         t.setUpAll();
         t.model.update(1);
       },
       1, "NotLoaded", true, false},
      {"one card at a time",
       [](Ads& t) {
         t.ready();
         t.s.primary->showVideo("zone");
         t.s.interstitial->show();
       },
       0, "Ready", false, true},
      {"a closed video's next one still loading",
       [](Ads& t) {
         t.ready();
         t.s.secondary->show();
         t.closeCard();
         t.model.update(kLoaded - 0.01);
       },
       0, "Ready", true, false},
      {"a closed video's next one loaded",
       [](Ads& t) {
         t.ready();
         t.s.primary->showVideo("zone");
         t.model.update(kWatched);
         t.closeCard();
         t.model.update(kLoaded);
       },
       1, "Ready", true, false},
      {"an interstitial is used up by its show",
       [](Ads& t) {
         t.ready();
         t.s.interstitial->show();
       },
       0, "NotLoaded", false, true},
  };
  for (const Case& c : cases) {
    Ads t;
    c.steps(t);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t.s.primary->videoAvailable("zone"), c.videoAvailable);
    EXPECT_EQ(t.s.secondary->canShow(), c.canShow);
    EXPECT_EQ(t.s.interstitial->status(), c.status);
    EXPECT_EQ(t.model.covering(), c.covering);
  }
  Ads t;
  t.ready();
  EXPECT_FALSE(t.s.primary->videoAvailable("another zone"));
  EXPECT_EQ(t.s.platform, rt::Platform::Android);
}

TEST(StandInAdsTest, OnlyASecondaryVideoWatchedToItsEndSendsTheNoticeOnce) {
  struct Case {
    std::function<void(rt::AdServices&)> show;
    double watchSeconds;
    bool watched;
    std::size_t notices;
  };
  const Case cases[] = {
      {[](rt::AdServices& s) { s.secondary->show(); }, kWatched, true, 1},
      {[](rt::AdServices& s) { s.secondary->show(); }, kWatched - 0.01, false, 0},  // closed early
      {[](rt::AdServices& s) { s.primary->showVideo("zone"); }, kWatched, true, 0},
      {[](rt::AdServices& s) { s.interstitial->show(); }, kWatched, false, 0},
  };
  for (const Case& c : cases) {
    Ads t;
    t.ready();
    c.show(t.s);
    ASSERT_TRUE(t.model.covering());
    t.model.update(c.watchSeconds / 2);
    t.model.update(c.watchSeconds / 2);
    EXPECT_EQ(t.model.videoWatched(), c.watched) << c.watchSeconds;
    if (c.watched) t.model.update(1);  // still up a second later: the notice is not sent again
    t.closeCard();
    t.model.update(10);  // nor once closed
    EXPECT_EQ(t.notices, std::vector<std::string>(c.notices, rt::kSecondaryVideoCompleted)) << c.watchSeconds;
  }
}

TEST(StandInAdsTest, OnlyAPressAndAReleaseBothOnTheCloseButtonClose) {
  struct Case {
    bool downOnClose, upOnClose, closes;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    Ads t;
    t.ready();
    t.s.secondary->show();
    t.model.pressCard(c.downOnClose);
    EXPECT_EQ(t.model.closeArmed(), c.downOnClose);
    t.model.releaseCard(c.upOnClose);
    EXPECT_EQ(t.model.covering(), !c.closes) << c.downOnClose << c.upOnClose;
    EXPECT_FALSE(t.model.closeArmed());
  }
  // A press with no card up arms nothing for the next one.
  Ads t;
  t.model.pressCard(true);
  EXPECT_FALSE(t.model.closeArmed());
}

// As over a phone's video, the back key is the card's close button: it closes any card,
// before or after the video's end (only a video watched to its end is rewarded), and with
// no card up it is left to the game.
TEST(StandInAdsTest, BackClosesTheCardAsItsCloseButtonDoes) {
  struct Case {
    const char* what;
    std::function<void(rt::AdServices&)> show;
    double watchSeconds;
    std::size_t notices;
  };
  const Case cases[] = {
      {"a secondary video, watched", [](rt::AdServices& s) { s.secondary->show(); }, kWatched, 1},
      {"a secondary video, closed early", [](rt::AdServices& s) { s.secondary->show(); }, 1, 0},
      {"a primary video", [](rt::AdServices& s) { s.primary->showVideo("zone"); }, 1, 0},
      {"an interstitial", [](rt::AdServices& s) { s.interstitial->show(); }, 0, 0},
  };
  for (const Case& c : cases) {
    Ads t;
    t.ready();
    c.show(t.s);
    ASSERT_TRUE(t.model.covering()) << c.what;
    t.model.pressCard(true);  // a finger on the close button when back comes
    t.model.update(c.watchSeconds);
    EXPECT_TRUE(t.model.pressBack()) << c.what;
    EXPECT_FALSE(t.model.covering()) << c.what;
    EXPECT_FALSE(t.model.closeArmed()) << c.what;
    t.model.update(10);
    EXPECT_EQ(t.notices.size(), c.notices) << c.what;
    EXPECT_FALSE(t.model.pressBack()) << c.what << ": with the card gone, back is the game's";
  }
  // A video closed by back loads again, as one closed by its button.
  Ads t;
  t.ready();
  t.s.secondary->show();
  t.model.pressBack();
  EXPECT_EQ(t.s.secondary->canShow(), 0);
  t.model.update(kLoaded);
  EXPECT_EQ(t.s.secondary->canShow(), 1);
}

TEST(StandInAdsTest, BannerIsPlacedOnlyOnceSetUpAndKeepsItsPlaceAcrossResizes) {
  Ads t;
  t.s.banner->addBanner("banner", 1);
  EXPECT_FALSE(t.model.bannerShown()) << "added before it was set up";
  EXPECT_EQ(t.s.banner->bannerWidth(), 0);
  t.s.banner->setup("banner");
  t.s.banner->addBanner("banner", 1);
  ASSERT_TRUE(t.model.bannerShown());
  const double w = t.s.banner->bannerWidth(), h = t.s.banner->bannerHeight();
  EXPECT_NEAR(w / h, 320.0 / 50, 1e-9);
  // Centred on the bottom edge, as the game places it; it stays there at any output size.
  t.s.banner->moveBanner((t.display.width - w) / 2, t.display.height - h);
  for (const auto& [ow, oh] : {std::pair{540, 960}, {1200, 800}, {300, 1400}}) {
    const auto b = t.model.bannerArea(ow, oh);
    EXPECT_NEAR(b.x + b.w / 2, ow / 2.0, 1e-6) << ow << "x" << oh;
    EXPECT_NEAR(b.y + b.h, oh, 1e-6) << ow << "x" << oh;
  }
  // Turned sideways, the canvas takes the whole height: the strip goes in the bar on its right.
  const auto lb = platform::Letterbox::fit(2532, 1170);
  ASSERT_TRUE(lb.bannerBeside);
  const auto b = t.model.bannerArea(2532, 1170);
  EXPECT_GE(b.x, lb.offsetX + platform::kCanvasWidth * lb.scale);
  EXPECT_LE(b.x + b.w, 2532);
  EXPECT_NEAR(b.y + b.h, 1170, 1e-6);
  t.display = {1080, 1920};
  EXPECT_NEAR(t.s.banner->bannerWidth(), 2 * w, 1e-6) << "measured on the display as it is now";
}

TEST(StandInAdsTest, TheLookChangesWithWhatIsOnShowOnly) {
  Ads ads;
  ads.setUpAll();
  ads.s.banner->setup("banner");
  struct Step {
    const char* what;
    std::function<void(Ads&)> act;
    bool changes;
  };
  const Step steps[] = {
      {"the clock with nothing up", [](Ads& t) { t.model.update(kLoaded); }, false},
      {"a banner added", [](Ads& t) { t.s.banner->addBanner("banner", 1); }, true},
      {"the banner moved", [](Ads& t) { t.s.banner->moveBanner(10, 10); }, true},
      {"a card up", [](Ads& t) { t.s.primary->showVideo("zone"); }, true},
      {"the card's clock", [](Ads& t) { t.model.update(0.1); }, true},
      {"the close button pressed", [](Ads& t) { t.model.pressCard(true); }, true},
      {"the card closed", [](Ads& t) { t.model.releaseCard(true); }, true},
      {"the clock again with nothing up", [](Ads& t) { t.model.update(1); }, false},
  };
  for (const Step& step : steps) {
    const auto before = ads.model.look();
    step.act(ads);
    EXPECT_EQ(ads.model.look() != before, step.changes) << step.what;
  }
}

}  // namespace

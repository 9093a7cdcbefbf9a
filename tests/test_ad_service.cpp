// The ad service's set-up per platform, its set-up requests, the watched-video notice,
// and the radio button's top-up when the day's fevers are spent.
#include "GameFixture.h"
#include "boosters/AdService.h"

using testing_support::GameFixture;

namespace {

class AdServiceTest : public GameFixture {
 protected:
  // Turns each call into "service: call" in the order made, so one list comparison checks what was
  // called, how often and in what order. Banner calls are left out, as these tests are about the
  // other services.
  std::vector<std::string> callsOf(const std::vector<platform::FakeAds::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.service != "BannerAds") out.push_back(c.service + ": " + c.call);
    return out;
  }
};

TEST_F(AdServiceTest, EachPlatformSetsUpItsOwnServices) {
  struct Case {
    rt::Platform platform;
    std::vector<std::string> calls;
  };
  // The lists hold exact sequences: Android and Desktop make the phone's calls and then the
  // interstitial's two, iOS stops after the phone's, and Other makes none.
  const std::vector<std::string> phone = {"PrimaryVideoAds: set up", "PrimaryVideoAds: video available",
                                          "SecondaryVideoAds: set up", "SecondaryVideoAds: set test mode"};
  auto android = phone;
  android.insert(android.end(), {"InterstitialAds: set up", "InterstitialAds: load"});
  for (const Case& c : {Case{rt::Platform::Android, android}, Case{rt::Platform::Desktop, android},
                        Case{rt::Platform::Ios, phone}, Case{rt::Platform::Other, {}}}) {
    boot(c.platform);
    EXPECT_EQ(callsOf(game->ads().calls()), c.calls);
  }
  boot(rt::Platform::Ios);
  EXPECT_EQ(game->ads().services(rt::Platform::Ios).interstitial->status() == "Ready", false)
      << "never set up on iOS, so never ready";
}

TEST_F(AdServiceTest, SeveralRequestsBeforeAFrameAreServedByOneSetUp) {
  toMainRoom();
  // Drops the calls made on the way to the main room, so that only the set-up asked for below is
  // counted.
  game->ads().takeCalls();
  auto* service = world().first<game::AdService>();
  // Writing false to visible is the request. Two of them before a frame must collapse into one
  // set-up, after which visible is true again.
  service->visible = false;
  service->visible = false;
  frames(2);
  const auto calls = callsOf(game->ads().takeCalls());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SecondaryVideoAds: set up"), 1);
  EXPECT_TRUE(service->visible);
}

TEST_F(AdServiceTest, AWatchedVideoGivesTwoMoreFeversWhateverTheCount) {
  toMainRoom();
  // Both 11 and 3 must end at 9: the notice sets the count and does not subtract from it, which
  // would turn 3 into 1. The unknown notice after it must leave that alone.
  for (double count : {11.0, 3.0}) {
    state().FeverCount = count;
    world().notify(rt::Notice{rt::kSecondaryVideoCompleted});
    world().notify(rt::Notice{"something else"});
    frames(1);
    EXPECT_EQ(state().FeverCount, 9);
  }
}

TEST_F(AdServiceTest, TheRadioButtonTopsUpOnlyWhenTheDaysFeversAreSpent) {
  toMainRoom();
  struct Case {
    double count;
    bool secondary, interstitial;
    const char* shown;  // the call that shows an advertisement, or ""
    double countAfter;
  };
  // At 11 the fevers are spent. An available video is the first choice and leaves the count at 11
  // here, as no completion notice follows; the interstitial is the second choice and puts the
  // count to 9. With neither ready, or at 5, no advertisement shows.
  for (const Case c : {Case{11, true, true, "SecondaryVideoAds: show", 11},
                       Case{11, false, true, "InterstitialAds: show interstitial", 9}, Case{11, false, false, "", 11},
                       Case{5, true, true, "", 5}}) {
    state().FeverCount = c.count;
    state().Feveruseday = 15;  // today, so the panel's daily reset leaves the count alone
    state().Feverusemonth = 1;
    game->ads().secondaryAvailable = c.secondary;
    game->ads().interstitialReady = c.interstitial;
    game->ads().takeCalls();
    clickKind("RadioButton");
    frames(3);
    const auto calls = callsOf(game->ads().takeCalls());
    const bool shown = std::any_of(calls.begin(), calls.end(), [](const std::string& s) {
      return s == "SecondaryVideoAds: show" || s == "InterstitialAds: show interstitial";
    });
    EXPECT_EQ(shown, std::string(c.shown) != "") << c.count << c.secondary << c.interstitial;
    if (shown) {
      EXPECT_NE(std::find(calls.begin(), calls.end(), c.shown), calls.end());
    }
    EXPECT_EQ(state().FeverCount, c.countAfter);
    clickKind("RadioCloseButton");
    frames(3);
  }
}

}  // namespace

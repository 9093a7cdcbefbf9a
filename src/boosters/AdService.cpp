/*
 * Configures the advertisement services for the running platform. Creation writes the starting
 * counters and runs setUp; later steps run it again only while the request flag is down. setUp
 * goes through setUpPrimary before the other two services, passing over null ones and unsupported
 * platforms. A completed secondary video comes back as a notice that changes the shared state.
 */
#include "boosters/AdService.h"

namespace game {

void AdService::onCreate() {
  GameState& s = state();
  s.FeverCount = 1;
  s.Feveruseday = -1;
  s.Feverusemonth = -1;
  s.DrinkCount = 1;
  s.nowtime = -1;
  // Slots count from 1. The -1 marks match no month and lie below any time of day, so
  // applyDrinkSlotReset keeps an unused slot free.
  for (int k = 1; k <= 20; ++k) {
    s.currenttime[k] = s.currentday[k] = s.currentmonth[k] = -1;
    s.Drinkreset[k] = 0;
  }
  setUp(world());
}

void AdService::onStep() {
  if (visible) return;
  setUp(world());
  visible = true;
}

void AdService::onNotice(const rt::Notice& notice) {
  // Assigned, not added: a repeated notice leaves the count at 9.
  if (notice.type == rt::kSecondaryVideoCompleted) state().FeverCount = 9;
}

void AdService::setUpPrimary(rt::World& w) {
  const auto platform = adPlatform(w);
  if (platform == AdPlatform::Other || !w.ads().primary) return;
  const auto& ids = gameOf(w).adSettings;
  const bool android = platform == AdPlatform::Android;
  const std::string zone = primaryZone(w);
  w.ads().primary->setup(android ? ids.androidPrimaryAppId : ids.iosPrimaryAppId, zone, "");
  w.ads().primary->videoAvailable(zone);  // asked once; the answer is not needed yet
}

std::string AdService::primaryZone(const rt::World& w) {
  const auto& ids = gameOf(w).adSettings;
  switch (adPlatform(w)) {
    case AdPlatform::Android:
      return ids.androidPrimaryZoneId;
    case AdPlatform::Ios:
      return ids.iosPrimaryZoneId;
    case AdPlatform::Other:
      break;
  }
  return "";
}

void AdService::setUp(rt::World& w) {
  const auto platform = adPlatform(w);
  if (platform == AdPlatform::Other) return;
  const auto& ids = gameOf(w).adSettings;
  const bool android = platform == AdPlatform::Android;
  setUpPrimary(w);
  if (auto* secondary = w.ads().secondary) {
    secondary->setup(android ? ids.androidSecondaryGameId : ids.iosSecondaryGameId);
    secondary->setTestMode(false);
  }
  if (android && w.ads().interstitial) {
    w.ads().interstitial->setup(ids.androidInterstitialId);
    w.ads().interstitial->load();
  }
}

}  // namespace game

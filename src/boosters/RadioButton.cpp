#include "boosters/RadioButton.h"

#include "boosters/AdService.h"
#include "boosters/RadioPanel.h"
#include "core/Depths.h"

namespace game {

void RadioButton::onCreate() {
  sprite = "spr_main_downbtn";
  image = normalImage = 0;
  depth = depth::kBarButton;
}

void RadioButton::onPressed() {
  silenceTapSounds();
}

void RadioButton::onRelease() {
  if (!accepts()) return;
  if (auto* ads = world().first<AdService>()) ads->askForSetUp();
  topUp();
  DelayedButton::onRelease();
}

void RadioButton::topUp() {
  GameState& s = state();
  if (!rt::eq(s.FeverCount, 11)) return;
  const auto& ads = world().ads();
  if (ads.secondary && rt::eq(ads.secondary->canShow(), 1)) {
    ads.secondary->show();  // the two extra fevers come with its completion notice
  } else if (ads.interstitial && ads.interstitial->status() == "Ready") {
    ads.interstitial->show();
    s.FeverCount = 9;
  }
}

void RadioButton::act() {
  // Another panel or dialog that opened in the meantime keeps the screen; two panels
  // on top of each other would each tear down the other's backdrop.
  if (!mainScreenFree()) {
    image = 0;
    return;
  }
  world().create<RadioPanel>(booster::kPanelX, booster::kPanelY);
  playEffect("e_mbtn");
}

}  // namespace game

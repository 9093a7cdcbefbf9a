/*
 * Runs the shop from one persistent element that works on the shared GameState. Creation fills in
 * defaults, builds the tables and then asks for the saved game; each step after that spawns
 * pieces, counts down, pays and moves the start-up on. Taps and steps both feed alba, which the
 * step spends. delay and characterdelay are gates that a step closes and a timer opens again.
 */
#include "game/sys_global_code.h"

#include <cmath>

#include "core/Catalogue.h"
#include "core/Panel.h"
#include "core/SaveGame.h"
#include "core/ShopCover.h"
#include "core/StartupReset.h"
#include "core/WhoPays.h"
#include "screens/crew/MainCharacter.h"
#include "screens/main/FlyingPiece.h"
#include "screens/main/TapMark.h"
#include "screens/story/EndingPanel.h"
#include "text/TextTables.h"

namespace game {

void sys_global_code::onCreate() {
  persistent = true;
  visible = false;
  // The animation only paces the autosave; the picture is never drawn.
  sprite = "spr_gold";
  imageSpeed = kSaveCycleSpeed;

  startBanner();
  world().device().keepScreenOn();
  world().random().reseedFromClock();
  state().nEngine = 1;
  state().nBlurQuality = 1;
  alba = delay = characterdelay = 0;
  setDefaults();
  buildTextTables(state(), state().languagepick);
  setUpCatalogue(state());
  // Must follow the defaults and tables, because reading a save starts from a copy of the current
  // state, which supplies what the save lacks. The restored state arrives only at the end of the
  // frame, so the music call below still sees the default and onRestored repeats it.
  restoreSavedGame(world());
  followMusicSetting();
}

void sys_global_code::startBanner() {
  const auto platform = adPlatform(world());
  if (platform == AdPlatform::Other) return;
  auto* banner = world().ads().banner;
  if (!banner) return;
  const auto& ids = game().adSettings;
  const std::string& id = platform == AdPlatform::Android ? ids.androidBannerId : ids.iosBannerId;
  banner->setup(id);
  banner->addBanner(id, 1);
  const auto display = world().device().displaySize();
  // Centred on the bottom edge: a 1080 by 1920 display with a 320 by 50 banner gives 380, 1870.
  banner->moveBanner((display.width - banner->bannerWidth()) * 0.5, display.height - banner->bannerHeight());
}

void sys_global_code::setDefaults() {
  GameState& s = state();
  s.gameplay = 0;
  s.fever = 0;
  s.buff = 0;
  s.mapposition = 0;
  s.dftime = 1;
  s.dbtime = 5;
  uncoverShop(s);
  s.menu02tap = 1;
  s.goldinhave = 0;
  s.goldincome = 5;
  s.soundbgmon = 1;
  s.soundeffecton = 1;
  s.languagepick = 0;
  s.homebutton = 0;
  s.standardlv = 30;
  s.map = 0;
  s.addcost = 0.1;
  s.menu02show = 0;
  s.ending = 0;
  s.txtloading = {"", ".", "..", "..."};
}

void sys_global_code::followMusicSetting() {
  if (rt::eq(state().soundbgmon, 1)) {
    world().audio().play("bgm00", true);
  } else {
    world().audio().stop("bgm00");
  }
}

void sys_global_code::onBeforeStep() {
  hearSaveOutcomes(world());
}

void sys_global_code::onStep() {
  GameState& s = state();
  // 1. Flying pieces.
  alba += 1;
  const int n = static_cast<int>(std::floor(alba));
  // Each piece costs 8 and n is fixed beforehand: alba at 6 gives 6 pieces per character and ends
  // at -42, so without taps the next comes 43 steps later.
  if (n > 0) {
    const int characters = world().count<MainCharacter>();  // none away from the shop
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < characters; ++c) world().create<FlyingPiece>(kFryerX, kFryerY);
      alba -= 8;
    }
  }
  // 2. Booster timers.
  s.dftime -= 1.0 / 30;
  s.dbtime -= 1.0 / 30;
  // 3. Ending condition.
  if (allAtCap(s)) setTimer(kEndingTimer, 1);
  // 4. Character speed pulse.
  if (rt::eq(characterdelay, 0)) {
    for (auto* c : world().all<MainCharacter>()) c->imageSpeed = 0.5;
    characterdelay = 1;
    setTimer(kPulseTimer, kPulseFrames);
  }
  // 5. Passive income.
  if (const double share = incomeShare(s, Payer::Shop); rt::eq(delay, 0) && share > 0) {
    // With the default income of 5 and a share of 2 this earns 10. A share of 0 leaves the gate
    // untouched.
    earn(s, share * s.goldincome);
    delay = 1;
    setTimer(kIncomeTimer, kIncomeFrames);
  }
  // 6. Start-up flow.
  if (rt::eq(s.gameplay, 0)) {
    // Setting 1 lets the next test pass in this same step, so StartupReset exists in time to go
    // along with the room change.
    s.gameplay = 1;
    world().gotoNextRoom();
  }
  if (rt::eq(s.gameplay, 1)) {
    s.gameplay = 2;
    world().create<StartupReset>(0, 0);
  }
  // 7. Music off.
  if (rt::eq(s.soundbgmon, 0)) world().audio().stop("bgm00");
}

void sys_global_code::onTimer(int n) {
  if (n == kIncomeTimer) delay = 0;
  if (n == kPulseTimer) characterdelay = 0;
  if (n == kEndingTimer) triggerEnding();
}

void sys_global_code::triggerEnding() {
  // The step keeps setting the timer while everything is at its cap, so this guard lets the panel
  // appear only once.
  if (!rt::eq(state().ending, 0)) return;
  closeAllPanels(world(), false);
  world().create<EndingPanel>(EndingPanel::kX, EndingPanel::kY);
  state().ending = 1;
}

void sys_global_code::onPressAnywhere(double x, double y) {
  GameState& s = state();
  const double share = tapShare(s, Payer::Shop);
  // A tap the shop is not paid for leaves no smoke, mark, sound or pieces.
  if (share == 0) return;
  world().particles().smoke(kFryerX, 620, rt::ParticleSize::Medium, rt::Color{253, 187, 34});
  earn(s, share * s.goldincome);
  alba += 5;
  world().create<TapMark>(x, y, TapMark::Variant::Plain);
  // Lasts until the next pulse in onStep sets 0.5 again.
  for (auto* c : world().all<MainCharacter>()) c->imageSpeed = 1;
  playEffect("e_tap");
}

void sys_global_code::onAnimationEnd() {
  saveGame(world());
}

void sys_global_code::onRestored() {
  followMusicSetting();
  dropFlagsWithoutTheirElements(world());
}

void sys_global_code::describe(rt::Archive& a) {
  checkTimer(kIncomeTimer, kIncomeFrames);
  checkTimer(kPulseTimer, kPulseFrames);
  checkTimer(kEndingTimer, 1);
  // The spawner may run far below zero after a burst of taps; above, it holds the taps
  // of one frame, and each frame's step spends it in whole pieces.
  a.field("alba", alba, -1e9, 1e6);
  a.flag("delay", delay);
  a.flag("characterdelay", characterdelay);
}

}  // namespace game

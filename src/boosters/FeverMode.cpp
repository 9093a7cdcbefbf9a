#include "boosters/FeverMode.h"

#include <cmath>

#include "boosters/BoosterTap.h"
#include "boosters/BuffMode.h"
#include "boosters/RadioPanel.h"
#include "core/Catalogue.h"
#include "core/Depths.h"
#include "core/ShopCover.h"
#include "core/WhoPays.h"

namespace game {

void FeverMode::onCreate() {
  GameState& s = state();
  s.fever = 1;
  s.f_fefe = 1;
  afever = s.goldinhave;
  amoney = s.goldincome;
  f_delay = 0;
  setTimer(kEndTimer, kFrames);
  if (rt::eq(s.soundbgmon, 1)) {
    world().audio().stopAll();
    world().audio().play("bgm03", false);
  }
  coverShop(s);
  sprite = "spr_ball";
  imageSpeed = 0.5;
  depth = depth::kFeverScene;
}

void FeverMode::pay(double amount) {
  afever = addMoney(afever, amount);
  earn(state(), amount);  // held at the largest exact purse
}

// During the buff the fever pays the shop's four times in the buff's place, on its own
// schedule: at once when it starts, then every 30 frames.
void FeverMode::onStep() {
  const double share = incomeShare(state(), Payer::Fever);
  if (share == 0 || !rt::eq(f_delay, 0)) return;
  pay(share * amoney);
  f_delay = 1;
  setTimer(kPayTimer, kPayFrames);
}

void FeverMode::onAfterStep() {
  spin = std::fmod(spin + 1, 360);
  pulse = std::round(pulse * 10 - 1) / 10;
  if (rt::lt(pulse, 0.1)) pulse = 1;
}

void FeverMode::onTimer(int n) {
  if (n == kEndTimer) destroy();
  if (n == kPayTimer) f_delay = 0;
}

void FeverMode::onPressAnywhere(double x, double y) {
  const double share = tapShare(state(), Payer::Fever);
  if (share == 0) return;
  pay(share * amoney);
  showBoosterTap(*this, x, y, share == 4 ? TapMark::Variant::Quadruple : TapMark::Variant::Double);
}

void FeverMode::onDraw(rt::Canvas& canvas) {
  rt::SpriteDraw scene;
  scene.sprite = "spr_bg2";
  scene.x = world().viewX;
  scene.y = world().viewY;
  canvas.sprite(scene);
  rt::SpriteDraw light;
  light.sprite = "spr_bg1";
  light.x = world().viewX + 270;
  light.y = world().viewY + 480;
  light.alpha = 0.5;
  light.angle = spin;
  light.xscale = light.yscale = pulse;
  canvas.sprite(light);
  drawSelf(canvas);
}

void FeverMode::onDestroy() {
  GameState& s = state();
  uncoverShop(s);
  s.dftime = 0;
  s.fever = 0;
  s.f_fefe = 0;
  if (rt::eq(s.soundbgmon, 1)) {
    world().audio().stopAll();
    world().audio().play("bgm00", true);
  }
  showRadioButton(world(), 0);
}

// A fever restored without its end would hold the shop covered for good: it ends now.
// Its music comes back with it, in place of the shop's that the restore started.
void FeverMode::onRestored() {
  if (timer(kEndTimer) < 0) setTimer(kEndTimer, 1);
  if (rt::lt(f_delay, 0)) {
    // Saved before the fever kept its own schedule, when it paid at the buff's marks: it
    // goes on from the buff's next mark.
    const auto* buff = world().first<BuffMode>();
    const int mark = buff && rt::truthy(buff->b_delay) ? buff->timer(BuffMode::kPayTimer) : -1;
    f_delay = mark > 0 ? 1 : 0;
    if (mark > 0) setTimer(kPayTimer, mark);
  }
  if (rt::truthy(f_delay) && timer(kPayTimer) < 0) f_delay = 0;  // held, with nothing to free it
  if (rt::eq(state().soundbgmon, 1)) {
    world().audio().stop("bgm00");
    world().audio().play("bgm03", false);
  }
}

void FeverMode::describe(rt::Archive& a) {
  checkTimer(kEndTimer, kFrames);
  checkTimer(kPayTimer, kPayFrames);
  a.wholeField("afever", afever, 0, kMaxPurse);
  a.wholeField("amoney", amoney, 0, describedState().goldincome);  // the income never falls
  a.wholeField("f_delay", f_delay, -1, 1);                         // -1: saved by a build without the fever's own gate
  a.wholeField("spin", spin, 0, 359);
  a.field("pulse", pulse, 0.1, 1);
}

}  // namespace game

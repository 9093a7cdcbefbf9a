#include "boosters/BuffMode.h"

#include <cmath>

#include "boosters/AdService.h"
#include "boosters/BoosterTap.h"
#include "boosters/DrinkButton.h"
#include "core/Catalogue.h"
#include "core/Depths.h"
#include "core/WhoPays.h"
#include "screens/main/StandingDecoration.h"

namespace game {

void BuffMode::onCreate() {
  GameState& s = state();
  s.f_fefe = 2;
  s.buff = 1;
  b_afever = s.goldinhave;
  b_amoney = s.goldincome;
  b_delay = 0;
  str1 = 4;
  str2 = 60;
  sprite = "spr_buff_clock";
  depth = depth::kBuffClock;
  // A buff is paid for with a video: it goes on through a visit to the story screens.
  persistent = true;
}

void BuffMode::pay(double amount) {
  b_afever = addMoney(b_afever, amount);
  earn(state(), amount);  // held at the largest exact purse
}

void BuffMode::onStep() {
  GameState& s = state();
  if (rt::eq(s.f_fefe, 0)) {  // a fever has just ended
    b_afever = s.goldinhave;
    s.f_fefe = 2;
  }
  // While a fever runs it pays in the buff's place, on its own schedule; the gate opened
  // meanwhile pays as soon as the fever is over.
  const double share = incomeShare(s, Payer::Buff);
  if (share == 0 || !rt::eq(b_delay, 0)) return;
  b_amoney = s.goldincome;
  pay(share * b_amoney);
  for (auto* d : world().all<StandingDecoration>()) d->imageSpeed = 1;
  b_delay = 1;
  setTimer(kPayTimer, kPayFrames);
}

void BuffMode::onTimer(int n) {
  if (n != kPayTimer) return;
  b_afever = state().goldinhave;
  b_delay = 0;
}

void BuffMode::onPressAnywhere(double x, double y) {
  GameState& s = state();
  const double share = tapShare(s, Payer::Buff);
  if (share == 0) return;
  b_amoney = s.goldincome;
  pay(share * b_amoney);
  showBoosterTap(*this, x, y, TapMark::Variant::Double);
}

// The clock runs a step every frame (on the shop's screen or not), and the buff ends when
// it reaches 0:00: in its 9004th frame, counting the frame it began in.
void BuffMode::onAfterStep() {
  if (rt::ge(str2, 0)) str2 -= 1.0 / 30;
  if (rt::lt(str2, 0)) {
    str1 -= 1;
    str2 = 60;
  }
  if ((rt::eq(str1, 0) && rt::eq(str2, 0)) || rt::lt(str1, 0)) destroy();
}

std::string BuffMode::clockText() const {
  const long long seconds = std::llround(rt::floorTol(str2));
  return std::to_string(std::llround(str1)) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void BuffMode::onDraw(rt::Canvas& canvas) {
  if (world().room().name != kMainRoom) return;
  drawSelf(canvas);
  rt::TextDraw clock;
  clock.text = clockText();
  clock.font = "font3";
  clock.x = kClockX;
  clock.y = kClockY;
  clock.halign = rt::HAlign::Center;
  clock.valign = rt::VAlign::Middle;
  clock.angle = kClockAngle;
  canvas.text(clock);
}

void BuffMode::onDestroy() {
  GameState& s = state();
  for (auto* b : world().all<DrinkButton>()) b->image = DrinkButton::kIdle;
  s.dbtime = 300;
  s.buff = 0;
  for (auto* d : world().all<StandingDecoration>()) d->imageSpeed = 0.2;
  AdService::setUpPrimary(world());
}

// A buff restored with its payments held and no timer to free them would stop the shop's
// income for good.
void BuffMode::onRestored() {
  if (rt::truthy(b_delay) && timer(kPayTimer) < 0) b_delay = 0;
}

void BuffMode::describe(rt::Archive& a) {
  checkTimer(kPayTimer, kPayFrames);
  a.wholeField("b_afever", b_afever, 0, kMaxPurse);
  a.wholeField("b_amoney", b_amoney, 0, describedState().goldincome);  // read from the income
  a.flag("b_delay", b_delay);
  a.wholeField("str1", str1, 0, 4);
  // The seconds are counted down in thirtieths: the last step may leave a rounding
  // remainder below 0.
  a.field("str2", str2, -rt::kTolerance, 60);
}

}  // namespace game

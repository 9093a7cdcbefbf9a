#include "boosters/DrinksPanel.h"

#include <algorithm>
#include <cmath>

#include "boosters/AdService.h"
#include "boosters/DrinkButton.h"

namespace game {

void DrinksPanel::open() {
  putUpBoard<DrinksCloseButton>("spr_drinks_panel");
  txtpoint = 2;
  txtlg = 2;
}

void DrinksPanel::onStep() {
  BoosterPanel::onStep();
  showDrinkButton(world(), DrinkButton::kLit);
  nextDrinkSlot(state());
  applyDrinkSlotReset(state(), world().clock().now());
}

// After every main step, so the wait the controller lowered is read in the same frame.
void DrinksPanel::onAfterStep() {
  GameState& s = state();
  if (!rt::lt(s.dbtime, 0)) return;
  s.dbtime = -1;
  auto* video = world().ads().primary;
  const bool available = video && video->videoAvailable(AdService::primaryZone(world()));
  const int slot = nextDrinkSlot(s);
  if (available && rt::eq(s.Drinkreset[slot], 0) && rt::eq(btnshow, 0)) {
    world().create<DrinkSlotButton>(booster::kPlateX, booster::kPlateY, slot);
    btnshow = 1;
  }
  advanceLoadingDots();
}

// Two dots for 19 frames, three for 21, then none, one and two for 20 each and three for
// 21: one round of 81 frames. The phase meets its whole numbers only within the tolerance.
void DrinksPanel::advanceLoadingDots() {
  txtpoint += 0.05;
  for (int dots = 0; dots <= 3; ++dots)
    if (rt::eq(txtpoint, dots)) txtlg = dots;
  if (rt::eq(txtpoint, 4)) txtpoint = -0.05;
}

void DrinksPanel::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  drawBoard(canvas, {UiText::DrinksTitle, UiText::DrinksWords, UiText::DrinksNote, 0, "5" + s.ui(UiText::Minutes)});
  if (rt::ge(s.dbtime, 0)) {
    drawStatus(canvas, remainingLine(s, s.dbtime, true));
  } else {
    const int dots = static_cast<int>(std::llround(std::clamp(txtlg, 0.0, 3.0)));
    drawStatus(canvas, s.ui(UiText::Loading) + s.txtloading[static_cast<std::size_t>(dots)]);
  }
}

void DrinksPanel::onDestroy() {
  showDrinkButton(world(), DrinkButton::kIdle);
}

void DrinksPanel::describe(rt::Archive& a) {
  BoosterPanel::describe(a);
  // The phase runs from -0.05 up to 4 in steps of 0.05, met within the tolerance.
  a.field("txtpoint", txtpoint, -0.05 - rt::kTolerance, 4 + rt::kTolerance);
  a.wholeField("txtlg", txtlg, 0, 3);
}

void applyDrinkSlotReset(GameState& s, const rt::ClockReading& now) {
  s.nowtime = now.hour * 3600 + now.minute * 60;
  for (int k = 1; k <= DrinksPanel::kSlots; ++k) {
    const bool afterItsMinute = rt::gt(s.nowtime, s.currenttime[k]);
    if (rt::ne(now.month, s.currentmonth[k])) {
      if (now.day > 1 || afterItsMinute) s.Drinkreset[k] = 0;
    } else if ((rt::eq(now.day, s.currentday[k] + 1) && afterItsMinute) || rt::gt(now.day, s.currentday[k] + 1)) {
      s.Drinkreset[k] = 0;
    }
  }
}

int nextDrinkSlot(GameState& s) {
  const double n = std::round(s.DrinkCount);
  if (!(n >= 1 && n <= DrinksPanel::kSlots)) s.DrinkCount = 1;  // 21 after the twentieth; NaN or worse from outside
  return static_cast<int>(std::llround(s.DrinkCount));
}

void showDrinkButton(rt::World& w, int frame) {
  for (auto* b : w.all<DrinkButton>()) b->image = frame;
}

}  // namespace game

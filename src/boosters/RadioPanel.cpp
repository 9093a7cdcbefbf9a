/*
 * Each step first refreshes the day's fever count; the after-step then reads it with the cool-down
 * and puts up at most one start button. The status line follows the same clock.
 */
#include "boosters/RadioPanel.h"

#include "boosters/RadioButton.h"

namespace game {

void RadioPanel::open() {
  putUpBoard<RadioCloseButton>("spr_radio_panel");
}

void RadioPanel::onStep() {
  BoosterPanel::onStep();
  showRadioButton(world(), 1);
  applyDailyFeverReset(state(), world().clock().now());
}

// After every main step, so the cool-down the controller lowered is read in the same frame.
void RadioPanel::onAfterStep() {
  GameState& s = state();
  if (!rt::lt(s.dftime, 0)) return;
  // Held at -1, the clock passes the test above again on later frames, so a count reset from 11 to
  // 1 at midnight still brings up the button.
  s.dftime = -1;
  const bool usesLeft = rt::ge(s.FeverCount, 1) && rt::le(s.FeverCount, 10);
  if (usesLeft && rt::eq(btnshow, 0)) {
    world().create<RadioStartButton>(booster::kPlateX, booster::kPlateY);
    btnshow = 1;
  }
}

void RadioPanel::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  drawBoard(canvas, {UiText::RadioTitle, UiText::RadioWords, UiText::RadioNote, 1, "10" + s.ui(UiText::Seconds)});
  if (rt::ge(s.dftime, 0))
    drawStatus(canvas, remainingLine(s, s.dftime, false));
  else
    drawStatus(canvas, s.ui(UiText::SeeYouTomorrow));
}

void RadioPanel::onDestroy() {
  showRadioButton(world(), 0);
}

void applyDailyFeverReset(GameState& s, const rt::ClockReading& now) {
  // The starting -1 matches no date, so the count stays 1 until a fever stamps the day.
  if (rt::ne(now.month, s.Feverusemonth) || rt::ne(now.day, s.Feveruseday)) s.FeverCount = 1;
}

void showRadioButton(rt::World& w, int frame) {
  for (auto* b : w.all<RadioButton>()) b->image = frame;
}

}  // namespace game

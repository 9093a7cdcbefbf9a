/*
 * Shows the day's remaining fevers, spends one and swaps the panel for the running fever.
 */
#include "boosters/RadioStartButton.h"

#include <cmath>

#include "boosters/FeverMode.h"
#include "boosters/RadioPanel.h"

namespace game {

void RadioStartButton::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  // The count names the next fever: 1 shows 10 left, 10 shows 1.
  drawLabel(canvas, s.ui(UiText::FeversLeft) + ": " + std::to_string(std::llround(11 - s.FeverCount)));
}

void RadioStartButton::spendUse() {
  GameState& s = state();
  const auto now = world().clock().now();
  s.FeverCount += 1;
  // Without today's date, the panel's daily reset would put the count back to 1.
  s.Feveruseday = now.day;
  s.Feverusemonth = now.month;
}

void RadioStartButton::startBooster() {
  putAway<RadioPanel>(world());
  world().create<FeverMode>(FeverMode::kX, FeverMode::kY);
}

}  // namespace game

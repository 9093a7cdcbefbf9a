/*
 * Spends the drink slot it was made for, then swaps the panel for the buff.
 */
#include "boosters/DrinkSlotButton.h"

#include "boosters/AdService.h"
#include "boosters/BuffMode.h"
#include "boosters/DrinksPanel.h"

namespace game {

void DrinkSlotButton::onDraw(rt::Canvas& canvas) {
  drawLabel(canvas, state().ui(UiText::DrinkSlot));
}

void DrinkSlotButton::spendUse() {
  GameState& s = state();
  s.DrinkCount += 1;
  if (auto* video = world().ads().primary) video->showVideo(AdService::primaryZone(world()));
  const auto now = world().clock().now();
  // A use at 14:05 stores 50760, and applyDrinkSlotReset wants a later whole minute, so the next
  // day frees the slot from 14:07.
  s.currenttime[slot] = now.hour * 3600 + now.minute * 60 + 60;
  s.currentday[slot] = now.day;
  s.currentmonth[slot] = now.month;
  s.Drinkreset[slot] = 1;
}

void DrinkSlotButton::startBooster() {
  putAway<DrinksPanel>(world());
  world().create<BuffMode>(BuffMode::kX, BuffMode::kY);
}

void DrinkSlotButton::describe(rt::Archive& a) {
  BoosterStartButton::describe(a);
  a.field("slot", slot);
  // The slot indexes the arrays in spendUse, so a number outside them is refused.
  if (slot < 1 || slot > DrinksPanel::kSlots) throw rt::SnapshotError("bad drink slot");
}

}  // namespace game

#pragma once
// The drinks panel: frees the slots whose next day has come, shows the wait after a buff,
// and once it is over offers the next slot while a video is available.
#include "boosters/BoosterPanel.h"
#include "boosters/DrinkSlotButton.h"
#include "boosters/DrinksCloseButton.h"
#include "runtime/Services.h"

namespace game {

class DrinksPanel : public BoosterPanel {
 public:
  static constexpr const char* kKind = "DrinksPanel";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<DrinkSlotButton>;
  using CloseButton = DrinksCloseButton;
  static constexpr int kSlots = 20;

  void onStep() override;
  void onAfterStep() override;
  void onDraw(rt::Canvas& canvas) override;
  void onDestroy() override;
  void describe(rt::Archive& a) override;

  double txtpoint = 2;  // the loading dots' phase
  double txtlg = 2;     // how many dots show

 protected:
  void open() override;

 private:
  void advanceLoadingDots();
};

// Frees every used slot whose next day, past the minute after its use, has come.
void applyDrinkSlotReset(GameState& s, const rt::ClockReading& now);

// The slot a drink uses next, 1..20; a count past the last slot starts again at 1.
int nextDrinkSlot(GameState& s);

// Sets the picture frame of every drink button on the bottom bar.
void showDrinkButton(rt::World& w, int frame);

}  // namespace game

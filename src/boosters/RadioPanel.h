#pragma once
// The radio panel: shows what a fever gives, applies the day's reset of the fever count,
// and once the cool-down is over offers one start button for the next fever of the day.
#include "boosters/BoosterPanel.h"
#include "boosters/RadioCloseButton.h"
#include "boosters/RadioStartButton.h"
#include "runtime/Services.h"

namespace game {

class RadioPanel : public BoosterPanel {
 public:
  static constexpr const char* kKind = "RadioPanel";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<RadioStartButton>;
  using CloseButton = RadioCloseButton;
  void onStep() override;
  void onAfterStep() override;
  void onDraw(rt::Canvas& canvas) override;
  void onDestroy() override;

 protected:
  void open() override;
};

// A new calendar day (month and day only) gives the day's ten fevers again.
void applyDailyFeverReset(GameState& s, const rt::ClockReading& now);

// Sets the picture frame of every radio button on the bottom bar.
void showRadioButton(rt::World& w, int frame);

}  // namespace game

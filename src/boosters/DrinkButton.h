#pragma once
// The bottom bar's energy-drink button: lit while the buff runs; opens the drinks panel
// when no buff runs.
#include "core/DelayedButton.h"

namespace game {

class DrinkButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "DrinkButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kIdle = 2, kLit = 3;
  DrinkButton()
      : DelayedButton(
            Style{.growTo = 1, .pressedImage = kLit, .needsFreeMainScreen = true, .releaseRestoresLook = false}) {}
  void onCreate() override;
  void onStep() override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void onPressed() override;
  void act() override;
};

}  // namespace game

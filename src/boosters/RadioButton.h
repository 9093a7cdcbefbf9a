#pragma once
// The bottom bar's radio button: asks for a fresh ad set-up, offers the advertisement
// top-up once the day's fevers are spent, and opens the radio panel.
#include "core/DelayedButton.h"

namespace game {

class RadioButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "RadioButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  RadioButton()
      : DelayedButton(
            Style{.growTo = 1, .pressedImage = 1, .needsFreeMainScreen = true, .releaseRestoresLook = false}) {}
  void onCreate() override;
  void onRelease() override;

 protected:
  void onPressed() override;
  void act() override;

 private:
  void topUp();
};

}  // namespace game

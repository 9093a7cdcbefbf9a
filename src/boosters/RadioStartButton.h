#pragma once
// The radio panel's start button: 3 frames after its release it counts the day's next
// fever, puts the panel away and starts the fever.
#include "boosters/BoosterStartButton.h"

namespace game {

class RadioStartButton : public BoosterStartButton {
 public:
  static constexpr const char* kKind = "RadioStartButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void spendUse() override;
  void startBooster() override;
};

}  // namespace game

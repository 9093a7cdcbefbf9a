#pragma once
// The radio panel's start button: counts the day's next fever, and 3 frames after its
// release puts the panel away and starts the fever.
#include "boosters/BoosterStartButton.h"

namespace game {

class RadioStartButton : public BoosterStartButton {
 public:
  static constexpr const char* kKind = "RadioStartButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void countUse() override;
  void act() override;
};

}  // namespace game

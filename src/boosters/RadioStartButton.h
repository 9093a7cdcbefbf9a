#pragma once
// The radio panel's start button: counts the day's next fever, and 3 frames after its
// release puts the panel away and starts the fever.
#include "boosters/BoosterStartButton.h"

namespace game {

class RadioStartButton : public BoosterStartButton {
 public:
  static constexpr const char* kKind = "RadioStartButton";
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void countUse() override;
  void act() override;
};

}  // namespace game

#pragma once
// The drinks panel's button for one of the twenty slots: 3 frames after its release it
// uses the slot, shows a video, puts the panel away and starts the buff, whether or not
// the video is watched.
#include "boosters/BoosterStartButton.h"

namespace game {

class DrinkSlotButton : public BoosterStartButton {
 public:
  static constexpr const char* kKind = "DrinkSlotButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  explicit DrinkSlotButton(int slot = 1) : slot(slot) {}
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  int slot;  // 1..20

 protected:
  void spendUse() override;
  void startBooster() override;
};

}  // namespace game

#pragma once
// The top bar's business button: opens the business hub.
#include "core/DelayedButton.h"

namespace game {

class HubButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "HubButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  HubButton() : DelayedButton(Style{.needsFreeMainScreen = true}) {}
  void onCreate() override;

 protected:
  void onPressed() override { silenceTapSounds(); }
  void act() override;
};

}  // namespace game

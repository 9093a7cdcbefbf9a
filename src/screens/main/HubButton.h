#pragma once
// The top bar's business button: opens the business hub.
#include "core/DelayedButton.h"

namespace game {

// The press of a bar button silences the tap sound the same press started.
void silenceTapSounds(rt::World& w);

class HubButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "HubButton";
  HubButton() : DelayedButton(Style{1.1, -1, Acts::AfterDelay, true}) {}
  void onCreate() override;

 protected:
  void onPressed() override { silenceTapSounds(world()); }
  void act() override;
};

}  // namespace game

#pragma once
// Leaves a purchase page for the hub at once on release, without saving.
#include "core/DelayedButton.h"

namespace game {

class BackToHubButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "BackToHubButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  BackToHubButton() : DelayedButton(Style{.acts = Acts::OnRelease}) {}
  void onCreate() override;

 protected:
  void act() override;
};

}  // namespace game

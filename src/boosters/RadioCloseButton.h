#pragma once
// The radio panel's close button.
#include "boosters/BoosterCloseButton.h"
#include "boosters/RadioPanel.h"

namespace game {

class RadioCloseButton : public BoosterCloseButton {
 public:
  static constexpr const char* kKind = "RadioCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold

 protected:
  const BoosterPanelKinds& parts() const override { return RadioPanel::kParts; }
  void showBarButtonIdle() override { showRadioButton(world(), 0); }
};

}  // namespace game

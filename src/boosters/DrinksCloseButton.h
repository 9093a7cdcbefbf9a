#pragma once
// The drinks panel's close button.
#include "boosters/BoosterCloseButton.h"
#include "boosters/DrinkButton.h"
#include "boosters/DrinksPanel.h"

namespace game {

class DrinksCloseButton : public BoosterCloseButton {
 public:
  static constexpr const char* kKind = "DrinksCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold

 protected:
  const BoosterPanelKinds& parts() const override { return DrinksPanel::kParts; }
  void showBarButtonIdle() override { showDrinkButton(world(), DrinkButton::kIdle); }
};

}  // namespace game

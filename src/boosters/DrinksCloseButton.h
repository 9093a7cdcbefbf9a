#pragma once
// The drinks panel's close button: puts the panel away and ends a running fever; it does
// not save.
#include "core/PanelCloseButton.h"

namespace game {

class DrinksCloseButton : public PanelCloseButton {
 public:
  static constexpr const char* kKind = "DrinksCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  DrinksCloseButton() : PanelCloseButton({.saves = false}) {}
};

}  // namespace game

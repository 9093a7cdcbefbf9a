#pragma once
// The radio panel's close button: puts the panel away and ends a running fever; it does
// not save.
#include "core/PanelCloseButton.h"

namespace game {

class RadioCloseButton : public PanelCloseButton {
 public:
  static constexpr const char* kKind = "RadioCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  RadioCloseButton() : PanelCloseButton({.saves = false}) {}
};

}  // namespace game

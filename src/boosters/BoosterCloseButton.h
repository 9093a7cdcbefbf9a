#pragma once
// The close button of a booster panel: puts the panel away, returns the bar button to its
// idle picture and ends a running fever; it does not save.
#include "boosters/BoosterPanel.h"
#include "core/PanelCloseButton.h"

namespace game {

class BoosterCloseButton : public PanelCloseButton {
 protected:
  BoosterCloseButton() : PanelCloseButton({.saves = false}) {}
  void putPanelAway() override;
  virtual const BoosterPanelKinds& parts() const = 0;
  virtual void showBarButtonIdle() = 0;
};

}  // namespace game

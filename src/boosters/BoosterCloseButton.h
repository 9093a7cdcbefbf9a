#pragma once
// The close button of a booster panel: 3 frames after its release it puts the panel away,
// returns the bar button to its idle picture and ends a running fever.
#include "boosters/BoosterPanel.h"
#include "core/DelayedButton.h"

namespace game {

class BoosterCloseButton : public DelayedButton {
 public:
  void onCreate() override;

 protected:
  BoosterCloseButton() : DelayedButton(Style{}) {}
  void act() override;
  virtual const BoosterPanelKinds& parts() const = 0;
  virtual void showBarButtonIdle() = 0;
};

}  // namespace game

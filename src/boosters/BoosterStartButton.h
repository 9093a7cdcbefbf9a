#pragma once
// The button a booster panel puts up on its plate: pressed picture while held, the use
// counted on release, and 3 frames later the panel put away and the booster started.
// Only the first release counts a use: a second one within the 3 frames changes nothing.
#include "boosters/BoosterPanel.h"
#include "core/DelayedButton.h"

namespace game {

class BoosterStartButton : public DelayedButton {
 public:
  void onCreate() override;
  void onRelease() override;
  void describe(rt::Archive& a) override;

  double used = 0;  // 1 once released: the use is counted, the booster is on its way

 protected:
  BoosterStartButton() : DelayedButton(Style{1, 1, Acts::AfterDelay, false, true}) {}
  void drawLabel(rt::Canvas& canvas, const std::string& label) const;
  virtual void countUse() = 0;  // on the release, once
};

}  // namespace game

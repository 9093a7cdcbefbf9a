#pragma once
// The button a booster panel puts up on its plate: pressed picture while held, and 3 frames
// after its release the day's use spent, the panel put away and the booster started. Only
// the first release counts: a second one within the 3 frames changes nothing. The use is
// spent as the booster starts, so a panel closed in those frames spends none.
#include "boosters/BoosterPanel.h"
#include "core/DelayedButton.h"

namespace game {

class BoosterStartButton : public DelayedButton {
 public:
  void onCreate() override;
  void onRelease() override;
  void describe(rt::Archive& a) override;

  double released = 0;  // 1 once released: the booster is on its way
  // 1 once the use is spent. Earlier versions spent it on the release, so a button they
  // saved in its 3 frames holds it already and must not spend it again.
  double used = 0;

 protected:
  BoosterStartButton() : DelayedButton(Style{.growTo = 1, .pressedImage = 1}) {}
  void drawLabel(rt::Canvas& canvas, const std::string& label) const;
  void act() final;
  virtual void spendUse() = 0;      // the day's count, and what else the use takes
  virtual void startBooster() = 0;  // puts the panel away and starts the booster
};

}  // namespace game

#pragma once
// Chooses the branch shown on the franchise page as the one on show: the main screen's
// map changes, the map sound plays once, the view shakes, and riders from now on wear the
// new branch. It acts at once on the release and goes 3 frames later.
#include "core/DelayedButton.h"

namespace game {

class MapSelectButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "MapSelectButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kRemovalTimer = 0;
  MapSelectButton() : DelayedButton(Style{.growTo = 1, .pressedImage = 1, .acts = Acts::OnRelease}) {}
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void act() override;
};

}  // namespace game

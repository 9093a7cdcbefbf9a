/*
 * Turns the franchise page on show into the chosen branch, shakes the view and then removes
 * itself.
 */
#include "screens/infobook/MapSelectButton.h"

#include <algorithm>
#include <cmath>

#include "core/Depths.h"
#include "core/Drawing.h"
#include "core/PageTurnButton.h"
#include "screens/infobook/FranchiseMapPage.h"
#include "screens/infobook/ScreenShake.h"

namespace game {

void MapSelectButton::onCreate() {
  sprite = "spri_mapbtn";
  image = normalImage = 0;
  depth = depth::kPanelControl;
}

void MapSelectButton::act() {
  // homebutton counts in steps of kPageStep. The quotient is rounded and kept within 0 to 19: 19.6
  // rounds to 20 and is cut to 19.
  const double chosen =
      std::clamp(std::round(state().homebutton / PageTurnButton::kPageStep), 0.0, FranchiseMapPage::kPages - 1.0);
  state().map = chosen;  // the main map shows it in this frame's step
  // By the time the button goes, map equals the page, so the franchise page does not create
  // another.
  setTimer(kRemovalTimer, 3);
  state().mapposition = 1;
  world().create<ScreenShake>(0, 0);
}

void MapSelectButton::onTimer(int n) {
  DelayedButton::onTimer(n);
  if (n == kRemovalTimer) destroy();
}

void MapSelectButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  canvas.text(centredText(state().ui(UiText::SelectBranch), "font2", x, y, rt::kWhite));
}

}  // namespace game

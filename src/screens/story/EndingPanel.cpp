/*
 * Creating the panel also creates its OK button below it and plays the ending sound; the words are
 * looked up afresh at each draw.
 */
#include "screens/story/EndingPanel.h"

#include "core/Depths.h"
#include "core/Drawing.h"
#include "screens/story/EndingOkButton.h"

namespace game {

void EndingPanel::onCreate() {
  sprite = "spr_ending_panel";
  depth = depth::kEndingPanel;
  world().create<EndingOkButton>(x, y + kButtonDy);
  playEffect("e_ending");
}

void EndingPanel::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  canvas.text(centredText(state().ui(UiText::Congratulation), "font5", x, y + kTextDy, rt::kWhite));
}

}  // namespace game

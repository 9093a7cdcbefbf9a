#include "screens/story/EndingOkButton.h"

#include "core/Depths.h"
#include "screens/story/EndingPanel.h"

namespace game {

void EndingOkButton::onCreate() {
  sprite = "spr_ending_btn";
  image = normalImage = 0;
  depth = depth::kEndingPanel - 10;
}

void EndingOkButton::act() {
  world().destroyAll<EndingPanel>();
  destroy();
  world().gotoRoom(kEndingRoom);
  playEffect("e_mbtn");
}

void EndingOkButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  rt::TextDraw label;
  label.text = state().systemuiname[36];
  label.font = "font3";
  label.x = x;
  label.y = y;
  label.halign = rt::HAlign::Center;
  label.valign = rt::VAlign::Middle;
  canvas.text(label);
}

}  // namespace game

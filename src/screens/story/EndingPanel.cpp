#include "screens/story/EndingPanel.h"

#include "core/Depths.h"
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
  rt::TextDraw words;
  words.text = state().systemuiname[37];
  words.font = "font5";
  words.x = x;
  words.y = y + kTextDy;
  words.halign = rt::HAlign::Center;
  words.valign = rt::VAlign::Middle;
  canvas.text(words);
}

}  // namespace game

#include "screens/main/ExitButton.h"

#include "core/Depths.h"

namespace game {

void ExitButton::onCreate() {
  sprite = "spr_off_btn";
  image = normalImage = 0;
  depth = depth::kDialogControl;
}

void ExitButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  rt::TextDraw label;
  label.text = state().systemuiname[label_];
  label.font = "font3";
  label.x = x;
  label.y = y;
  label.halign = rt::HAlign::Center;
  label.valign = rt::VAlign::Middle;
  canvas.text(label);
}

}  // namespace game

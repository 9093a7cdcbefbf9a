/*
 * Runs a booster panel's offered button from release to start. onRelease lets the delayed press
 * through once, and act then spends the use and starts the booster through the derived class's
 * hooks.
 */
#include "boosters/BoosterStartButton.h"

#include "core/Depths.h"

namespace game {

void BoosterStartButton::onCreate() {
  sprite = "spr_menu03_04_btn";
  image = normalImage = 0;
  depth = depth::kPanelControl;
}

void BoosterStartButton::onRelease() {
  if (rt::truthy(released) || rt::truthy(used)) {
    showNormal();
    return;
  }
  DelayedButton::onRelease();
  released = 1;
}

void BoosterStartButton::act() {
  // A button restored with its use already spent skips the charge but still starts the booster.
  if (!rt::truthy(used)) spendUse();
  used = 1;
  startBooster();
}

void BoosterStartButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  a.flag("used", used);
  a.flag("released", released);
}

void BoosterStartButton::drawLabel(rt::Canvas& canvas, const std::string& label) const {
  drawSelf(canvas);
  rt::TextDraw t;
  t.text = label;
  t.font = "font2";
  t.x = x;
  // The label sits 3 higher while the raised picture shows.
  t.y = y - (rt::eq(image, 1) ? 0 : 3);  // the label sinks with the pressed face
  t.halign = rt::HAlign::Center;
  t.valign = rt::VAlign::Middle;
  canvas.text(t);
}

}  // namespace game

/*
 * Takes a hub button from press to purchase page. The icon is a separate element reached by its
 * id, while the label colour follows `pressed`, so the two can change back at different moments.
 */
#include "screens/business/CategoryButton.h"

#include "core/Depths.h"
#include "screens/business/BusinessLayout.h"
#include "screens/business/CategoryIcon.h"
#include "screens/business/PurchasePage.h"

namespace game {

void CategoryButton::onCreate() {
  sprite = "spr_category_btn";
  depth = depth::kPanelControl;
  pressed = false;
  icon = world().create<CategoryIcon>(x + kIconDx, y + kIconDy).id();
  // Needs the id stored by the line before.
  showIcon(false);
}

// Category 1, for example, uses frame 2 when pressed and frame 3 otherwise; if the id finds no
// element, nothing changes.
void CategoryButton::showIcon(bool pressedFrame) {
  // spr_icon holds each category's pressed frame followed by its normal one.
  if (rt::Element* e = world().find(icon)) e->image = 2 * static_cast<int>(category) + (pressedFrame ? 0 : 1);
}

void CategoryButton::onRelease() {
  // The label keeps the pressed colour until the action runs; only the icon returns.
  const bool held = pressed;
  DelayedButton::onRelease();
  pressed = held;
  showIcon(false);
}

void CategoryButton::onLeave() {
  DelayedButton::onLeave();
  showIcon(false);
}

void CategoryButton::act() {
  // onRelease() kept this set through the delay, so it is cleared here.
  pressed = false;
  playEffect("e_tbtn");
  world().create<PurchasePage>(business::kPanelX, business::kPanelY, category);
}

void CategoryButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  const GameState& s = state();
  rt::TextDraw label;
  label.text = s.ui(business::title(category));
  label.font = "font3";
  label.x = x + kLabelDx;
  label.y = y + kLabelDy;
  label.halign = rt::HAlign::Center;
  label.valign = rt::VAlign::Middle;
  label.color = pressed ? kPressedLabel : kPanelText;
  canvas.text(label);
  // Asked again on every draw, so the marker follows the current state and needs no field of its
  // own.
  if (anyBuyable(s, category)) {
    rt::SpriteDraw marker;
    marker.sprite = "spr_exclamation";
    marker.x = x + kMarkerDx;
    marker.y = y + kMarkerDy;
    canvas.sprite(marker);
  }
}

void CategoryButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  business::describeCategory(a, category);
  a.field("icon", icon, 1, rt::kMaxElementId);
}

}  // namespace game

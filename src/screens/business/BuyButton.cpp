#include "screens/business/BuyButton.h"

#include "core/Catalogue.h"
#include "core/Depths.h"
#include "screens/business/PriceTag.h"

namespace game {

void BuyButton::onCreate() {
  sprite = "spr_menu01_pan2";
  depth = depth::kPanelControl;
}

void BuyButton::act() {
  if (!buyOneLevel(state(), item)) {
    // No longer buyable: drop this button; the list offers one again if that changes.
    destroy();
    return;
  }
  playEffect("e_takeaway");
  world().destroyKind(kKind);
}

void BuyButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  drawPriceTag(canvas, x, y, state().menumoney[item], kPriceOnButton);
}

void BuyButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  a.field("row", row, 0, 3);
  a.field("item", item, 1, 320);
  if (!isItem(item)) throw rt::SnapshotError("no item " + std::to_string(item));
}

}  // namespace game

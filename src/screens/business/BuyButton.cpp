#include "screens/business/BuyButton.h"

#include "core/Catalogue.h"
#include "core/Depths.h"
#include "screens/business/PriceTag.h"

namespace game {

bool buyOneLevel(GameState& s, ItemId id) {
  if (!isItem(id) || !canBuy(s, id)) return false;
  const double price = s.menumoney[id];
  s.goldinhave -= price;
  s.meunlevel[id] += 1;
  s.goldincome += s.tapmoney[id];
  if (rt::eq(s.meunlevel[id], 1)) s.menu02show = 1;
  s.menumoney[id] = grownPrice(price, s.addcost);
  return true;
}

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
  drawPriceTag(canvas, x, y, state().menumoney[item], rt::kWhite);
}

void BuyButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  a.field("row", row);
  a.field("item", item);
}

}  // namespace game

#pragma once
// A price as the purchase rows write it: the coin, then the grouped figure, shrunk and
// lowered when it is long, light with a dark rim so it reads on the orange buy button and
// on the dimmed slot of a row that cannot be bought.
#include "runtime/Canvas.h"

namespace game {

struct PriceLook {
  rt::Color figure, rim;
};
inline constexpr PriceLook kPriceOnButton{{255, 255, 255}, {90, 52, 23}};
inline constexpr PriceLook kPriceOnSlot{{246, 228, 204}, {96, 56, 19}};  // muted: not yet affordable

// (slotX, slotY): centre of the price slot the tag sits on.
void drawPriceTag(rt::Canvas& canvas, double slotX, double slotY, double price, PriceLook look);

}  // namespace game

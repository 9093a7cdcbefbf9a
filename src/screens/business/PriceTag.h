#pragma once
// A price as the purchase rows write it: the coin, then the grouped figure, shrunk and
// lowered when it is long. The list draws it in panel brown, a buy button in white.
#include "runtime/Canvas.h"

namespace game {

// (slotX, slotY): centre of the price slot the tag sits on.
void drawPriceTag(rt::Canvas& canvas, double slotX, double slotY, double price, rt::Color color);

}  // namespace game

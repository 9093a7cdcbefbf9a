#include "screens/business/PriceTag.h"

#include "core/Drawing.h"
#include "core/NumberText.h"

namespace game {

void drawPriceTag(rt::Canvas& canvas, double slotX, double slotY, double price, PriceLook look) {
  rt::SpriteDraw coin;
  coin.sprite = "spr_gold";
  coin.x = slotX - 80;  // on the slot's left edge, leaving the slot to the figure
  coin.y = slotY - 2;
  canvas.sprite(coin);

  rt::TextDraw figure;
  figure.text = groupDigits(price);
  const Fit fit = fitScale(figure.text, kPriceLimit, kPriceShrink, kPriceDrop);
  figure.font = "font4";  // font2 (22 px) overflows the slot from 12 characters on
  figure.x = slotX + 6;
  figure.y = slotY - 2 + fit.drop;
  figure.halign = rt::HAlign::Center;
  figure.valign = rt::VAlign::Middle;
  figure.xscale = figure.yscale = fit.scale;
  figure.color = look.figure;
  drawRimmedText(canvas, figure, look.rim);
}

}  // namespace game

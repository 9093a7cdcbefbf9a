/*
 * Draws one menu a page in layers, back to front: sheet, paper, shine, divider, paging, picture
 * and texts. Whether the menu was bought decides on the shine, the picture and the description.
 * The shine turns by one degree a draw, so its speed follows the drawing.
 */
#include "screens/infobook/MenuCataloguePage.h"

#include "core/Drawing.h"
#include "screens/infobook/BookLayout.h"

namespace game {

void MenuCataloguePage::onCreate() {
  PagedBookPage::onCreate();
  shineAngle = 0;
}

void MenuCataloguePage::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  // Menus count from 1 but pages and picture frames from 0: page 0 reads menu 1 and frame 0.
  const int m = pageIndex() + 1;
  const bool bought = rt::gt(s.meunlevel[m], 0);

  drawSelf(canvas);
  canvas.sprite(picture("spr_paper_add", 0, x, book::kPictureY));
  if (bought) {
    shineAngle += 1;
    if (shineAngle >= 360) shineAngle -= 360;  // the same turn, in a small number
    rt::SpriteDraw shine = picture("spr_bingbing", 0, x, book::kPictureY);
    shine.angle = shineAngle;
    canvas.sprite(shine);
  }
  canvas.sprite(picture("spr_midbar_add", 0, x, book::kDividerY));
  drawPaging(canvas);
  drawPicture(canvas, bought, "spr_chicken", m - 1, 1);

  if (bought) {
    rt::TextDraw description = centredText(s.flavordes[m], "font4", x, kDescriptionTop);
    description.valign = rt::VAlign::Top;
    canvas.text(description);
  }
  canvas.text(centredText(s.ui(UiText::RatingLabel) + " " + s.flavor[m], "font4", x, kRatingY));

  // A name of 12 characters starts at y 210, one of 13 at y 193.
  const bool longName = rt::characterCount(s.chickenmenu[m]) > kShortNameLength;
  rt::TextDraw title = centredText(s.chickenmenu[m], "font3", x, kTitleTop - (longName ? kLongNameRaise : 0));
  title.valign = rt::VAlign::Top;
  canvas.text(title);
}

void MenuCataloguePage::describe(rt::Archive& a) {
  a.field("shine_angle", shineAngle, 0, 360);
}

}  // namespace game

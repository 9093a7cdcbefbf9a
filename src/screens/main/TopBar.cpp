/*
 * Creates the two bar buttons once, then derives the purse figure and both markers from the game
 * state at each draw, so no copy of them is kept here that could go stale.
 */
#include "screens/main/TopBar.h"

#include "core/Catalogue.h"
#include "core/Depths.h"
#include "core/NumberText.h"
#include "screens/main/HubButton.h"
#include "screens/main/InfoBookButton.h"

namespace game {

void TopBar::onCreate() {
  sprite = "spr_topbar";
  depth = depth::kBar;
  world().create<HubButton>(kHubX, kButtonY);
  world().create<InfoBookButton>(kInfoX, kButtonY);
}

void TopBar::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  // Leaving here skips the two markers as well as the figure.
  if (!canvas.keepsDrawing()) return;  // the purse's figure costs more than the rest of the frame
  const GameState& s = state();
  rt::TextDraw purse;
  purse.text = groupDigits(s.goldinhave);
  // The scale is worked out from the grouped text, separators included, and fit.drop shifts a
  // shrunken figure vertically.
  const Fit fit = fitScale(purse.text, kPurseLimit, kPurseShrink, kPurseDrop);
  purse.font = "font0";
  purse.x = kPurseX;
  purse.y = kPurseY + fit.drop;
  purse.halign = rt::HAlign::Center;
  purse.valign = rt::VAlign::Middle;
  purse.xscale = purse.yscale = fit.scale;
  purse.color = kPanelText;
  canvas.text(purse);

  // One marker serves both buttons: y is 66 - 34 = 32, and x becomes 580 - 38 = 542 or 164 + 38 =
  // 202, the inner side of each button.
  rt::SpriteDraw marker;
  marker.sprite = "spr_exclamation";
  marker.y = kButtonY - 34;
  if (rt::eq(s.menu02show, 1)) {  // the news marker
    marker.x = kInfoX - 38;
    canvas.sprite(marker);
  }
  if (anyBuyable(s)) {  // the business marker
    marker.x = kHubX + 38;
    canvas.sprite(marker);
  }
}

}  // namespace game

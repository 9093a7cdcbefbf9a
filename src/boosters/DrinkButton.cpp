/*
 * Keeps the drink button's picture in step with the buff and opens the drinks panel. The panel
 * also sets this picture while it is open, so both share the image field.
 */
#include "boosters/DrinkButton.h"

#include "boosters/AdService.h"
#include "boosters/DrinksPanel.h"
#include "core/Depths.h"

namespace game {

void DrinkButton::onCreate() {
  sprite = "spr_main_downbtn";
  image = normalImage = kIdle;
  depth = depth::kBarButton;
}

void DrinkButton::onStep() {
  if (rt::eq(state().buff, 1)) image = kLit;
}

void DrinkButton::onPressed() {
  silenceTapSounds();
}

void DrinkButton::act() {
  if (!rt::eq(state().buff, 0) || !mainScreenFree()) return;
  // Asked for as the panel opens, because the panel offers its button only once a primary video is
  // available.
  if (auto* ads = world().first<AdService>()) ads->askForSetUp();
  world().create<DrinksPanel>(booster::kPanelX, booster::kPanelY);
  playEffect("e_mbtn");
}

void DrinkButton::onDraw(rt::Canvas& canvas) {
  if (rt::eq(state().buff, 1)) {
    rt::SpriteDraw glow;
    glow.sprite = "spr_bingbing";
    glow.x = x;
    glow.y = y;
    glow.xscale = glow.yscale = 0.3;
    glow.angle = static_cast<double>(world().frame() % 360);
    canvas.sprite(glow);
  }
  drawSelf(canvas);
  // Runs after drawSelf, so the idle picture appears from the next draw.
  if (rt::eq(state().buff, 0) && world().countKind(DrinksPanel::kKind) == 0) image = kIdle;
}

}  // namespace game

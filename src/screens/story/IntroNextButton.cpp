/*
 * Moves the intro on through the shared intropaper, which IntroScreen reads to pick its picture;
 * the press that brings it to kPages returns to the shop.
 */
#include "screens/story/IntroNextButton.h"

#include "core/Depths.h"
#include "screens/story/IntroScreen.h"
#include "screens/story/Story.h"

namespace game {

void IntroNextButton::onCreate() {
  sprite = "spr_intro_btn";
  depth = depth::kStory - 10;
}

void IntroNextButton::act() {
  GameState& s = state();
  s.intropaper += 1;
  if (rt::eq(s.soundeffecton, 1)) restartEffect("e_paper");
  if (rt::eq(s.intropaper, IntroScreen::kPages)) returnToShop(world(), "bgm01");
}

void IntroNextButton::onDraw(rt::Canvas& canvas) {
  // Pages count from 0, so the last is 4.
  image = rt::eq(state().intropaper, IntroScreen::kPages - 1) ? 1 : 0;
  drawSelf(canvas);
}

}  // namespace game

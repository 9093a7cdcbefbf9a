/*
 * Shows the page intropaper names, a counter this screen resets and its button advances.
 */
#include "screens/story/IntroScreen.h"

#include "core/Depths.h"
#include "screens/story/IntroNextButton.h"
#include "screens/story/Story.h"

namespace game {

void IntroScreen::onCreate() {
  sprite = "spr_intro_img";
  depth = depth::kStory;
  world().create<IntroNextButton>(460, 895);
  state().intropaper = 0;
  enterStory(world(), "bgm01");
}

void IntroScreen::onDraw(rt::Canvas& canvas) {
  const double page = state().intropaper;
  // At 5 the button has already asked for the shop.
  if (page < 0 || page > kPages - 1) return;
  // Page 2 with languagepick 1 is image 7.
  image = page + (rt::eq(state().languagepick, 1) ? kPages : 0);
  drawSelf(canvas);
}

}  // namespace game

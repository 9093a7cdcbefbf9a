#include "screens/story/IntroScreen.h"

#include "core/Depths.h"
#include "core/Panels.h"
#include "screens/story/IntroNextButton.h"

namespace game {

void IntroScreen::onCreate() {
  sprite = "spr_intro_img";
  depth = depth::kStory;
  world().create<IntroNextButton>(460, 895);
  state().intropaper = 0;
  coverShop(state());
  auto& audio = world().audio();
  if (audio.isPlaying("bgm00")) {
    audio.stop("bgm00");
    audio.play("bgm01", true);
  }
}

void IntroScreen::onDraw(rt::Canvas& canvas) {
  const double page = state().intropaper;
  if (page < 0 || page > kPages - 1) return;
  image = page + (rt::eq(state().languagepick, 1) ? kPages : 0);
  drawSelf(canvas);
  // A start-up reset acting during the first page must not open the shop to taps.
  if (rt::eq(page, 0)) coverShop(state());
}

}  // namespace game

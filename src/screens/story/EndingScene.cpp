#include "screens/story/EndingScene.h"

#include <algorithm>
#include <cmath>

#include "core/Depths.h"
#include "core/Drawing.h"
#include "screens/story/Story.h"

namespace game {

void EndingScene::onCreate() {
  sprite = "spr_ending_scene";
  image = 0;
  imageSpeed = 0;
  depth = depth::kStory;
  overlay = 1;
  revealed = 0;
  setTimer(kSecondPictureTimer, kSecondPictureAt);
  setTimer(kThirdPictureTimer, kThirdPictureAt);
  setTimer(kReturnTimer, kReturnAt);
  enterStory(world(), "bgm02");
}

// Before the timers, so the frame that first shows the second picture shows its overlay
// still opaque and the fade takes 125 frames from there.
void EndingScene::onBeforeStep() {
  // Counts on under the later pictures too. The first picture lasts 340 frames, which leaves 80 to
  // read the 260 English characters once they are typed.
  revealed += 1;
  if (rt::eq(image, 1)) {
    // Starting at frame 340, the 125 steps end well before the third picture at 540.
    overlay = std::max(0.0, overlay - kFadeStep);
    if (rt::eq(overlay, 0)) overlay = 0;  // the steps of 0.008 leave a remainder of rounding
  }
}

void EndingScene::onTimer(int n) {
  if (n == kSecondPictureTimer) image = 1;
  if (n == kThirdPictureTimer) image = 2;
  if (n == kReturnTimer) returnToShop(world(), "bgm02");
}

void EndingScene::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  drawSelf(canvas);
  rt::TextDraw words;
  words.font = "font7";
  words.halign = rt::HAlign::Left;
  words.valign = rt::VAlign::Top;
  if (rt::eq(image, 0)) {
    // Counted in characters, not bytes: a Korean syllable is one step of the typing.
    words.text = rt::firstCharacters(s.ui(UiText::EndingMonologue), static_cast<int>(std::floor(revealed)));
    words.x = 40;
    words.y = 60;
    canvas.text(words);
  } else if (rt::eq(image, 1)) {
    canvas.sprite(picture(sprite, kOverlayImage, x, y, overlay));
  } else {
    words.text = s.ui(UiText::EndingClosingLine);
    words.font = "font5";
    words.x = 40;
    words.y = 800;
    canvas.text(words);
    rt::TextDraw end = words;
    end.text = s.ui(UiText::TheEnd);
    end.font = "font3";
    end.halign = rt::HAlign::Right;
    end.x = 500;
    end.y = 890;
    end.color = {190, 190, 190};
    canvas.text(end);
  }
}

void EndingScene::describe(rt::Archive& a) {
  checkTimer(kSecondPictureTimer, kSecondPictureAt);
  checkTimer(kThirdPictureTimer, kThirdPictureAt);
  checkTimer(kReturnTimer, kReturnAt);
  a.field("overlay", overlay, 0, 1);
  // One is added per frame until the return, so the count cannot pass 740.
  a.wholeField("revealed", revealed, 0, kReturnAt);
}

}  // namespace game

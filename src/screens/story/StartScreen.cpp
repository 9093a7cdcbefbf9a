/*
 * Runs the logo's zoom, then a bar that starts once the zoom has settled. The bar measures no
 * loading: the leave timer alone changes the room, however full the bar is.
 */
#include "screens/story/StartScreen.h"

#include "core/Depths.h"
#include "screens/story/LoadingRunner.h"

namespace game {

void StartScreen::onCreate() {
  sprite = "spr_logo";
  image = 0;
  imageSpeed = 0;
  xscale = yscale = 5;
  setTimer(kAnimateTimer, 75);
  setTimer(kLeaveTimer, 200);
  adsGoAlongDroppingSetUp(world());
  progress = 0;
  world().audio().play("e_loading", false);  // whatever the sound setting says
}

void StartScreen::onStep() {
  if (xscale > 1) {
    // Closes a tenth of the gap each step: 5, 4.6, 4.24. It only nears 1, so settled() relies on
    // rt::eq taking a tiny remainder as equal.
    xscale = xscale + (1 - xscale) / 10;
    yscale = xscale;
  }
  if (settled()) {
    barShown = 1;
    progress += 1.5;
  }
}

void StartScreen::onTimer(int n) {
  if (n == kAnimateTimer) imageSpeed = 0.08;
  if (n == kLeaveTimer) world().gotoNextRoom();
}

void StartScreen::onDraw(rt::Canvas& canvas) {
  rt::SpriteDraw small;
  small.sprite = "spr_logo2";
  small.x = 270;
  small.y = 900;
  small.xscale = small.yscale = 0.5;
  canvas.sprite(small);
  drawSelf(canvas);
  if (settled()) {
    rt::SpriteDraw loading;
    loading.sprite = "spr_loading";
    loading.x = 270;
    loading.y = 660;
    canvas.sprite(loading);
  }
  if (rt::truthy(barShown)) {
    // Progress passes 100 on its 67th step (100.5) and keeps growing, so the drawn value is
    // capped.
    canvas.bar(rt::BarDraw{std::min(progress, 100.0), kBarX, kBarY, kBarW, kBarH});
    for (auto* runner : world().all<LoadingRunner>()) runner->visible = true;
  }
}

void StartScreen::describe(rt::Archive& a) {
  a.field("bar_shown", barShown, 0, 1);
  a.field("progress", progress, 0, 1e6);
}

}  // namespace game

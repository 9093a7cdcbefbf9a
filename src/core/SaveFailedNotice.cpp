/*
 * Shows a failed save as a timed box that removes itself. tellSaveFailed logs the reason and puts
 * the box up, and saveFailureShown reads its presence as the failure flag, so no separate state is
 * kept.
 */
#include "core/SaveFailedNotice.h"

#include <iostream>

#include "core/Depths.h"

namespace game {

void SaveFailedNotice::onCreate() {
  persistent = true;
  depth = depth::kNotice;
  setTimer(kShowTimer, kShowFrames);
}

void SaveFailedNotice::onTimer(int n) {
  if (n == kShowTimer) destroy();
}

void SaveFailedNotice::onDraw(rt::Canvas& canvas) {
  // Placed on the canvas wherever the view stands.
  const double left = world().viewX + kBoxLeft, top = world().viewY + kBoxTop;
  rt::SpriteDraw box;
  box.sprite = "spr_backdrop";
  box.x = left;
  box.y = top;
  // The scale is a share of the canvas, which takes the picture to be canvas-sized.
  box.xscale = kBoxWidth / rt::kCanvasWidth;
  box.yscale = kBoxHeight / rt::kCanvasHeight;
  for (int layer = 0; layer < 3; ++layer) canvas.sprite(box);  // layers: dark enough to read on the light purse
  rt::TextDraw line;
  line.text = state().savefailed;
  line.font = "font6";
  // With the view at 0, 0 the text centres on (270, 31): 118 + 304 / 2 and 4 + 54 / 2.
  line.x = left + kBoxWidth / 2;
  line.y = top + kBoxHeight / 2;
  line.xscale = line.yscale = kTextScale;
  line.halign = rt::HAlign::Center;
  line.valign = rt::VAlign::Middle;
  canvas.text(line);
}

void tellSaveFailed(rt::World& w, const std::string& reason) {
  std::cerr << "crumbeak: the game was not saved (" << reason << "); the previous save is kept\n";
  // An earlier notice goes first, so boxes don't stack.
  w.destroyKind(SaveFailedNotice::kKind);
  w.create<SaveFailedNotice>(0, 0);
}

bool saveFailureShown(const rt::World& w) {
  return w.countKind(SaveFailedNotice::kKind) > 0;
}

}  // namespace game

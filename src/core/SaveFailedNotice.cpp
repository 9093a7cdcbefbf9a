/*
 * Shows a failed save for 150 frames and decides whether the game may quit. The notice's presence
 * is itself the record of the failure: nothing else stores it, and saveBeforeQuitting reads it
 * back.
 */
#include "core/SaveFailedNotice.h"

#include <iostream>

#include "core/Depths.h"
#include "core/SaveGame.h"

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
  // Placed on the canvas wherever the view stands, below the purse.
  const double left = world().viewX, top = world().viewY + kBandY;
  rt::SpriteDraw band;
  band.sprite = "spr_backdrop";
  band.x = left;
  band.y = top;
  band.yscale = kBandHeight / rt::kCanvasHeight;
  for (int layer = 0; layer < 2; ++layer) canvas.sprite(band);  // two layers: dark enough to read on
  rt::TextDraw line;
  line.text = state().savefailed;
  line.font = "font7";
  line.x = left + rt::kCanvasWidth / 2;
  line.y = top + kBandHeight / 2;
  line.halign = rt::HAlign::Center;
  line.valign = rt::VAlign::Middle;
  canvas.text(line);
}

void tellSaveFailed(rt::World& w, const std::string& reason) {
  std::cerr << "crumbeak: the game was not saved (" << reason << "); the previous save is kept\n";
  w.destroyKind(SaveFailedNotice::kKind);
  w.create<SaveFailedNotice>(0, 0);
}

bool saveFailureShown(const rt::World& w) {
  return w.countKind(SaveFailedNotice::kKind) > 0;
}

bool saveBeforeQuitting(rt::World& w) {
  // Read before saveGame, which takes an earlier notice away before it tries again.
  const bool told = saveFailureShown(w);
  // A first failure leaves all three terms false, so the game goes on; quitting again while the
  // notice stands finds told true. Where no playable shop is shown, saveGame returns false without
  // a notice, and the last term lets the game end.
  return saveGame(w, true) || told || !saveFailureShown(w);
}

}  // namespace game

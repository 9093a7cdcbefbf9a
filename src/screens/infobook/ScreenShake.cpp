#include "screens/infobook/ScreenShake.h"

namespace game {

void ScreenShake::drawValues() {
  auto& random = world().random();
  a = 103 + random.realBelow(5);
  b = 1 + random.realBelow(5);
  c = 1 + random.realBelow(5);
  d = 1 + random.realBelow(5);
}

void ScreenShake::onCreate() {
  drawValues();
  setTimer(kEndTimer, kFrames);
}

void ScreenShake::onStep() {
  world().viewX = a - b;
  world().viewY = c - d;
  drawValues();
}

void ScreenShake::onTimer(int n) {
  if (n != kEndTimer) return;
  world().viewX = kRestX;
  world().viewY = kRestY;
  destroy();
}

void ScreenShake::describe(rt::Archive& archive) {
  // The view's offsets are drawn as a - b and c - d: each value lies within 5 of its base.
  checkTimer(kEndTimer, kFrames);
  archive.field("a", a, 103, 108);
  archive.field("b", b, 1, 6);
  archive.field("c", c, 1, 6);
  archive.field("d", d, 1, 6);
}

}  // namespace game

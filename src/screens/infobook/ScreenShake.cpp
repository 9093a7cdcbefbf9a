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
  archive.field("a", a);
  archive.field("b", b);
  archive.field("c", c);
  archive.field("d", d);
}

}  // namespace game

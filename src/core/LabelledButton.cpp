#include "core/LabelledButton.h"

namespace game {

void LabelledButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  canvas.text(centredText(state().systemuiname[label_], "font3", x, y));
}

}  // namespace game

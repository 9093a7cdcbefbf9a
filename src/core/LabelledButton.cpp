/*
 * Draws the button's own picture first, so the label lies over it.
 */
#include "core/LabelledButton.h"

#include "core/Drawing.h"

namespace game {

void LabelledButton::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  canvas.text(centredText(state().ui(label_), "font3", x, y, rt::kWhite));
}

}  // namespace game

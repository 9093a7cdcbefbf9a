/*
 * Carries a press through its look, its release and its action, with the style choosing which of
 * the three moments calls act.
 */
#include "core/DelayedButton.h"

namespace game {

void DelayedButton::showNormal() {
  // Resets only what the style changes, leaving a scale or picture set elsewhere alone.
  if (style_.growTo != 1) xscale = yscale = 1;
  if (style_.pressedImage >= 0) image = normalImage;
}

void DelayedButton::onPress() {
  if (!accepts()) return;
  pressed = true;
  if (style_.growTo != 1) xscale = yscale = style_.growTo;
  if (style_.pressedImage >= 0) image = style_.pressedImage;
  onPressed();
  if (style_.acts == Acts::OnPress) {
    pressed = false;
    act();
  }
}

void DelayedButton::onLeave() {
  pressed = false;
  showNormal();
}

void DelayedButton::onRelease() {
  if (!accepts()) return;
  pressed = false;
  if (style_.releaseRestoresLook) showNormal();
  if (style_.acts == Acts::OnRelease)
    act();
  else if (style_.acts == Acts::AfterDelay)
    setTimer(kActionTimer, kDelayFrames);
}

void DelayedButton::onTimer(int n) {
  // Accepts is not asked again after the wait, so an act that needs a free screen must check for
  // itself, as RadioButton's does.
  if (n == kActionTimer) act();
}

void DelayedButton::describe(rt::Archive& a) {
  checkTimer(kActionTimer, kDelayFrames);
  a.field("pressed", pressed);
  a.field("normal_image", normalImage, 0, 1000);
}

}  // namespace game

#pragma once
// A control with a white label from the text tables drawn centred on it: it shows its
// pressed picture frame while held and acts at once on release (the exit dialog's
// answers, the congratulation's OK).
#include "core/DelayedButton.h"

namespace game {

class LabelledButton : public DelayedButton {
 public:
  void onDraw(rt::Canvas& canvas) override;

 protected:
  explicit LabelledButton(UiText label)
      : DelayedButton(Style{.growTo = 1, .pressedImage = 1, .acts = Acts::OnRelease}), label_(label) {}

 private:
  UiText label_;
};

}  // namespace game

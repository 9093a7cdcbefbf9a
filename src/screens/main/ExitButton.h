#pragma once
// What the exit dialog's two answers share: a pressed picture instead of growth, no
// sound, acting at once on release, and a white label.
#include "core/LabelledButton.h"

namespace game {

class ExitButton : public LabelledButton {
 public:
  void onCreate() override;

 protected:
  explicit ExitButton(UiText label) : LabelledButton(label) {}
};

}  // namespace game

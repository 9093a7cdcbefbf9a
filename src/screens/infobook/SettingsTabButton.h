#pragma once
// The button under the book that selects the settings page. It grows while pressed and
// acts at once on the release, only while another page is shown.
#include "core/DelayedButton.h"

namespace game {

class SettingsTabButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "SettingsTabButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  SettingsTabButton() : DelayedButton(Style{.acts = Acts::OnRelease}) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  bool accepts() const override;
  void act() override;
};

}  // namespace game

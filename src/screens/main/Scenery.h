#pragma once
// The main screen's simple scenery kinds, each with no more than a picture and a rule.
#include "core/GameElement.h"

namespace game {

// The standing sign by the shop door, swaying slowly (faster while the buff pays).
class StandingDecoration : public GameElement {
 public:
  static constexpr const char* kKind = "StandingDecoration";
  void onCreate() override;
};

// The full-screen dimming behind a panel.
class PanelBackdrop : public GameElement {
 public:
  static constexpr const char* kKind = "PanelBackdrop";
  void onCreate() override;
};

// Collision-only scenery the flying pieces bounce off.
class SolidBlock : public GameElement {
 public:
  static constexpr const char* kKind = "SolidBlock";
  void onCreate() override;
};

// The shop and street behind everything, one picture per branch; sounds once when a
// branch is chosen.
class MainMap : public GameElement {
 public:
  static constexpr const char* kKind = "MainMap";
  void onCreate() override;
  void onStep() override;
};

}  // namespace game

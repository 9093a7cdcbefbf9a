#pragma once
// The common control behaviour: grows while pressed (or shows a pressed picture), returns
// to normal when the pointer leaves or on release, and acts 3 frames after the release.
// A second release within those frames restarts the wait, so the action runs once; a
// control destroyed first never acts. Variants act at once on release or on the press.
#include "core/GameElement.h"

namespace game {

class DelayedButton : public GameElement {
 public:
  enum class Acts { AfterDelay, OnRelease, OnPress };
  struct Style {
    double growTo = 1.1;    // scale while pressed; 1 = no growth
    int pressedImage = -1;  // picture frame while pressed; -1 = none
    Acts acts = Acts::AfterDelay;
    bool needsFreeMainScreen = false;  // main-screen controls ignore input under a panel
    bool releaseRestoresLook = true;   // false: only leaving the control restores it
  };
  static constexpr int kActionTimer = 11;
  static constexpr int kDelayFrames = 3;

  void onPress() override;
  void onRelease() override;
  void onLeave() override;
  void onTimer(int n) override;
  void describe(rt::Archive& a) override;

  bool pressed = false;
  int normalImage = 0;

 protected:
  explicit DelayedButton(Style style) : style_(style) {}
  virtual void act() = 0;
  virtual void onPressed() {}  // after the pressed look is shown
  virtual bool accepts() const { return !style_.needsFreeMainScreen || mainScreenFree(); }
  void showNormal();
  // For kinds whose variant follows a value restored after construction.
  void setStyle(Style style) { style_ = style; }

 private:
  Style style_;
};

}  // namespace game

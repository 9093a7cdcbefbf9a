#pragma once
// The ending: three full-screen pictures on a fixed timeline (the monologue typed out
// over the first, an overlay fading off the second, the closing line and "The End" on
// the third), then back to a rebuilt shop. Entered by name from the congratulation's OK
// or from the settings page; saves nothing and leaves `ending` at 1.
#include "core/GameElement.h"

namespace game {

class EndingScene : public GameElement {
 public:
  static constexpr const char* kKind = "EndingScene";
  static constexpr int kSecondPictureTimer = 0, kThirdPictureTimer = 1, kReturnTimer = 2;
  static constexpr int kSecondPictureAt = 340, kThirdPictureAt = 540, kReturnAt = 740;
  static constexpr double kFadeStep = 0.008;  // opaque to clear in 125 frames
  static constexpr int kOverlayImage = 3;

  void onCreate() override;
  void onBeforeStep() override;
  void onTimer(int n) override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  double overlay = 1;   // opacity of the overlay over the second picture
  double revealed = 0;  // characters of the monologue shown
};

}  // namespace game

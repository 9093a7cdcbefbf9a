#pragma once
// The close button every panel shares: one picture at the panel's top right, and one
// order of closing steps 3 frames after its release. The panel it closes (the registered
// one that names it, core/Panel) is put away, uncovering the shop, the click plays and, as
// the kind says, a running fever ends and the game is saved.
#include "core/DelayedButton.h"

namespace game {

class PanelCloseButton : public DelayedButton {
 public:
  void onCreate() override;

 protected:
  // When the close ends what Game::endedByClose names (a running radio fever). The fever's
  // end starts the shop's music again, which cuts a click played before it.
  enum class FeverEnd { AfterClick, BeforeClick, Never };
  struct Closing {
    FeverEnd feverEnd = FeverEnd::AfterClick;
    bool saves = true;
  };
  explicit PanelCloseButton(Closing closing) : DelayedButton(Style{}), closing_(closing) {}
  void act() final;
  // What the kind does first, while its panel is still there.
  virtual void beforePutAway() {}

 private:
  Closing closing_;
};

}  // namespace game

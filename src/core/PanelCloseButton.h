#pragma once
// The close button every panel shares: one picture at the panel's top right, and one
// order of closing steps 3 frames after its release. The shop is uncovered, the kind puts
// its panel away, the click plays and, as the kind says, a running fever ends and the
// game is saved.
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
  // Destroys the panel's elements, this button among them.
  virtual void putPanelAway() = 0;

 private:
  Closing closing_;
};

}  // namespace game

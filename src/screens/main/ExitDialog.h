#pragma once
// The quit question. Both answers save: "no" closes the dialog and goes on, "yes" ends the
// game. The window's close button, Escape and the phone's back key open it.
#include "core/GameElement.h"

namespace game {

class ExitDialog : public GameElement {
 public:
  static constexpr const char* kKind = "ExitDialog";
  static constexpr double kX = 372, kY = 470;
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
};

// Opens the dialog over a backdrop, only while nothing covers the main screen (its "no"
// uncovers the screen). Returns whether it opened.
bool openExitDialog(rt::World& w);

// What the app does when the player asks to leave: the window's close button (`force`)
// saves and quits at once while something covers the main screen; Escape and back then do
// nothing. Otherwise the dialog asks.
void askToLeave(rt::World& w, bool force);

}  // namespace game

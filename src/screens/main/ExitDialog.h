#pragma once
// The quit question. Both answers save: "no" closes the dialog and goes on, "yes" ends the
// game. The window's close button, Escape and the phone's back key open it, on the shop only;
// over it, Escape and back answer "no" and Enter "yes".
#include "core/Panel.h"
#include "screens/main/ExitNoButton.h"
#include "screens/main/ExitYesButton.h"

namespace game {

class ExitDialog : public Panel {
 public:
  static constexpr const char* kKind = "ExitDialog";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<ExitYesButton>;
  using CloseButton = ExitNoButton;  // Back answers "no"
  static constexpr double kX = 372, kY = 470;
  void onDraw(rt::Canvas& canvas) override;
  void onRestored() override;

 protected:
  void open() override;
};

// Opens the dialog over a backdrop, only on the shop and while nothing covers it (its "no"
// uncovers the screen). Returns whether it opened.
bool openExitDialog(rt::World& w);

// Takes the dialog, its answers and the backdrop away and uncovers the shop, so that what
// is saved next is the game as it goes on.
void closeExitDialog(rt::World& w);

// Saves the shop as it goes on (over the quit question it answers "yes") and ends the
// game, asking nothing: what the app does when the system ends it (a shutdown, Ctrl-C).
// On a story screen it saves nothing, the slot keeping the last shop.
void leaveNow(rt::World& w);

// What the app does when the player asks to leave. On the shop the dialog asks; the
// window's close button (`force`) saves and quits at once while something covers the shop
// (over the dialog it answers "yes"); without `force` (Escape and back, where they have
// nothing to answer or close) nothing happens then. A story screen has no question and
// nothing to save: the close button quits, the slot keeping the last shop, and without
// `force` nothing happens. A save that fails keeps the game going, with its notice, until
// the player asks again (saveBeforeQuitting).
void askToLeave(rt::World& w, bool force);

}  // namespace game

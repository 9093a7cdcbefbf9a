#include "screens/main/ExitDialog.h"

#include "core/Depths.h"
#include "core/Drawing.h"
#include "core/PanelBackdrop.h"
#include "core/SaveFailedNotice.h"
#include "core/SaveGame.h"

namespace game {

void ExitDialog::open() {
  sprite = "spr_exit_dialog";
  depth = depth::kDialog;
  world().create<ExitNoButton>(x - 100, y + 80);
  world().create<ExitYesButton>(x + 100, y + 80);
}

void ExitDialog::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  canvas.text(centredText(state().ui(UiText::QuitQuestion), "font5", x, y + 10, rt::kWhite));
}

void ExitDialog::onRestored() {
  // The question belonged to the run that asked it (earlier versions saved it with "yes").
  // It opens only over an uncovered shop, so its going uncovers the shop again.
  closeExitDialog(world());
}

bool openExitDialog(rt::World& w) {
  if (!showsPlayableShop(w) || !rt::eq(gameOf(w).state.backpanonoff, 0) || w.countKind(ExitDialog::kKind) > 0)
    return false;
  w.create<PanelBackdrop>(w.viewX, w.viewY);
  w.create<ExitDialog>(ExitDialog::kX - 102 + w.viewX, ExitDialog::kY + w.viewY);
  return true;
}

void closeExitDialog(rt::World& w) {
  putAway<ExitDialog>(w);
}

void leaveNow(rt::World& w) {
  if (w.countKind(ExitDialog::kKind) > 0) closeExitDialog(w);
  saveGame(w, true);  // writes nothing on a story screen; else waits until it is on the disk
  w.device().requestQuit();
}

void askToLeave(rt::World& w, bool force) {
  if (openExitDialog(w) || !force) return;
  // The close button does not quit on a failed save before the player has seen so.
  if (w.countKind(ExitDialog::kKind) > 0) closeExitDialog(w);
  if (saveBeforeQuitting(w)) w.device().requestQuit();
}

}  // namespace game

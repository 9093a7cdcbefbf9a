#include "screens/main/ExitDialog.h"

#include "core/Depths.h"
#include "core/SaveGame.h"
#include "screens/main/ExitNoButton.h"
#include "screens/main/ExitYesButton.h"
#include "screens/main/PanelBackdrop.h"

namespace game {

void ExitDialog::onCreate() {
  sprite = "spr_exit_dialog";
  depth = depth::kDialog;
  world().create<ExitNoButton>(kX - 100, kY + 80);
  world().create<ExitYesButton>(kX + 100, kY + 80);
  state().backpanonoff = 1;
}

void ExitDialog::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  rt::TextDraw question;
  question.text = state().systemuiname[33];
  question.font = "font5";
  question.x = x;
  question.y = y + 10;
  question.halign = rt::HAlign::Center;
  question.valign = rt::VAlign::Middle;
  canvas.text(question);
}

bool openExitDialog(rt::World& w) {
  if (!rt::eq(gameOf(w).state.backpanonoff, 0) || w.countKind(ExitDialog::kKind) > 0) return false;
  w.create<PanelBackdrop>(w.viewX, w.viewY);
  w.create<ExitDialog>(ExitDialog::kX - 102 + w.viewX, ExitDialog::kY + w.viewY);
  return true;
}

void askToLeave(rt::World& w, bool force) {
  if (openExitDialog(w) || !force) return;
  saveGame(w);
  w.device().requestQuit();
}

}  // namespace game

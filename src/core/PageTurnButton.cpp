#include "core/PageTurnButton.h"

#include "core/Depths.h"

namespace game {

void PageTurnButton::onCreate() {
  sprite = "spr_prevnext_pan";
  image = normalImage = turn == Turn::Next ? 1 : 0;
  depth = depth::kPanelControl;
  recordedOffset = state().homebutton;
}

void PageTurnButton::act() {
  state().homebutton = recordedOffset + (turn == Turn::Next ? kPageStep : -kPageStep);
  for (const std::string& kind : alsoRemoves) world().destroyKind(kind);
  world().destroyKind(kKind);
  restartEffect("e_paper");
}

void PageTurnButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  bool next = turn == Turn::Next;
  a.field("next", next);
  turn = next ? Turn::Next : Turn::Previous;
  a.field("also_removes", alsoRemoves);
  // Any other kind named here would go with the next page turn: the controller, a bar.
  for (const std::string& kind : alsoRemoves)
    if (game().pageControls.count(kind) == 0)
      throw rt::SnapshotError("also_removes names " + kind + ", not a control of a page");
  a.field("recorded_offset", recordedOffset, 0, kMaxOffset);  // a homebutton
}

}  // namespace game

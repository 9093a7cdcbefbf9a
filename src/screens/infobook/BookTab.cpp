/*
 * Selects a book page and shows which tab is current. A tab stores no selection of its own: it
 * compares menu02tap with its number, so the tabs agree as soon as showBookPage changes that
 * value.
 */
#include "screens/infobook/BookTab.h"

#include "core/Depths.h"
#include "core/Drawing.h"
#include "screens/infobook/InfoBook.h"

namespace game {

bool BookTab::selected() const {
  return rt::eq(state().menu02tap, tab);
}

// Tab 2 uses frame 2 when selected and 3 when not.
void BookTab::showSelection() {
  // Two frames per tab: selected, then not selected.
  image = normalImage = 2 * (tab - 1) + (selected() ? 0 : 1);
}

void BookTab::onCreate() {
  sprite = "spr_tapbtn";
  depth = depth::kPanelControl;
  showSelection();
}

void BookTab::act() {
  // Going on would recreate the page and send it back to its first item.
  if (selected()) return;
  showBookPage(*this, tab);
}

void BookTab::onDraw(rt::Canvas& canvas) {
  showSelection();
  drawSelf(canvas);
  canvas.text(centredText(state().systemuiname[3 + tab], "font2", x, y, rt::kWhite));
}

void BookTab::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  a.field("tab", tab);
  if (tab < 1 || tab > 3) throw rt::SnapshotError("bad book tab");
}

}  // namespace game

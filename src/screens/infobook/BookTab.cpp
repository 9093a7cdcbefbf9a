/*
 * Draws a tab from the shared menu02tap value and changes the book's page when it is pressed. No
 * selected flag is kept: selected() compares the state with the tab's own value, so a change made
 * by another button shows at the next draw.
 */
#include "screens/infobook/BookTab.h"

#include "core/Depths.h"
#include "core/Drawing.h"
#include "screens/infobook/InfoBook.h"

namespace game {

bool BookTab::selected() const {
  return rt::eq(state().menu02tap, tab);
}

void BookTab::showSelection() {
  // Two frames per tab, in the table's order: selected, then not selected.
  image = normalImage = 2 * static_cast<double>(book::tabRow(tab)) + (selected() ? 0 : 1);
}

void BookTab::onCreate() {
  sprite = "spr_tapbtn";
  depth = depth::kPanelControl;
  showSelection();
}

void BookTab::act() {
  if (selected()) return;
  showBookPage(*this, tab);
}

void BookTab::onDraw(rt::Canvas& canvas) {
  showSelection();
  drawSelf(canvas);
  canvas.text(centredText(state().ui(row().label), "font2", x, y, rt::kWhite));
}

void BookTab::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  a.field("tab", tab);
  // row() indexes kTabs without a check, so a value with no row, such as 0 for settings, has to be
  // refused here.
  if (book::tabRow(tab) == book::kTabs.size()) throw rt::SnapshotError("bad book tab");
}

}  // namespace game

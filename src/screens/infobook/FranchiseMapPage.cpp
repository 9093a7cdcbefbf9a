/*
 * Draws one branch a page and, from inside the draw, puts up the button that selects it. The page
 * index gives both the item looked up in the state and the picture frame.
 */
#include "screens/infobook/FranchiseMapPage.h"

#include "core/Drawing.h"
#include "screens/infobook/BookLayout.h"
#include "screens/infobook/MapSelectButton.h"

namespace game {

// A page turn also takes the select button of the page it leaves.
FranchiseMapPage::FranchiseMapPage() : PagedBookPage(kPages, {MapSelectButton::kKind}) {}

void FranchiseMapPage::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  const int p = pageIndex();
  // Page 0 is item 301, page 19 is item 320.
  const ItemId branch = kFirstBranch + p;
  const bool opened = rt::gt(s.meunlevel[branch], 0);

  drawSelf(canvas);
  drawPaging(canvas);
  drawPicture(canvas, opened, "spr_chain", p, 0);
  drawTitle(canvas, s.chickenmenu[branch]);
  if (!opened) return;
  canvas.sprite(picture("spri_mapbtn_pan", 0, x, kPlateY));
  canvas.text(centredText(s.ui(UiText::CurrentBranch), "font2", x, kPlateY, rt::kWhite));
  // Drawing repeats while the page is up, so the count keeps it to one button.
  if (!rt::eq(p, s.map) && world().count<MapSelectButton>() == 0) world().create<MapSelectButton>(x, kPlateY);
}

}  // namespace game

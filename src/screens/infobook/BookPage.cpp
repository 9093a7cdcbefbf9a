/*
 * Gives the book's pages their common set-up, title, paging strip and item picture. Creating a
 * page clears the other pages and resets the shared homebutton, from which a paged page works out
 * what it shows.
 */
#include "screens/infobook/BookPage.h"

#include "core/Drawing.h"
#include "screens/infobook/BookLayout.h"
#include "screens/infobook/FranchiseMapPage.h"
#include "screens/infobook/MenuCataloguePage.h"
#include "screens/infobook/OptionButton.h"
#include "screens/infobook/SettingsPage.h"
#include "screens/infobook/SettingsPicture.h"
#include "screens/infobook/StaffResumePage.h"

namespace game {

void BookPage::onCreate() {
  sprite = "spr_paper";
  image = 0;
  depth = depth::kPanelSheet;
  state().homebutton = 0;
  // The page's own kind is skipped, or the page being created would be destroyed as well.
  for (const char* page :
       {SettingsPage::kKind, MenuCataloguePage::kKind, FranchiseMapPage::kKind, StaffResumePage::kKind})
    if (kind() != page) world().destroyKind(page);
  world().destroyKind(SettingsPicture::kKind);
  world().destroyKind(OptionButton::kKind);
}

void BookPage::drawTitle(rt::Canvas& canvas, const std::string& title) const {
  canvas.text(centredText(title, "font3", x, book::kTitleY));
}

PagingStrip PagedBookPage::strip() const {
  return {x, book::kPlateY, book::kPlateDx, pages_};
}

// Called on every draw, which is how a page gets its paging buttons back after showBookPage has
// removed the old ones.
void PagedBookPage::drawPaging(rt::Canvas& canvas) {
  const PagingStrip paging = strip();
  paging.draw(canvas, state());
  paging.putUpButtons(world(), turnAlsoRemoves_);
}

void PagedBookPage::drawPicture(rt::Canvas& canvas, bool bought, const char* sprite, int frame, int placeholder) const {
  if (bought)
    canvas.sprite(picture(sprite, frame, x, book::kPictureY));
  else
    canvas.sprite(picture("spr_expanding", placeholder, x, book::kPictureY, 0.2));
}

}  // namespace game

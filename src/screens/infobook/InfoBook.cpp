/*
 * Builds the info book out of separate world objects and swaps its page. open() creates the fixed
 * parts, openInfoBook() adds the first page beside them, and showBookPage() later puts another in
 * its place. They share menu02tap, from which the tabs work out which one looks selected.
 */
#include "screens/infobook/InfoBook.h"

#include "core/PanelBackdrop.h"
#include "screens/infobook/BookLayout.h"

namespace game {

void InfoBook::open() {
  sprite = "spr_book_panel";
  depth = depth::kPanel;
  world().create<BookCloseButton>(book::kCloseX, book::kCloseY);
  world().create<PanelBackdrop>(book::kBackdropX, book::kBackdropY);
  world().create<SettingsTabButton>(book::kSettingsX, book::kSettingsY);
  for (const book::TabInfo& tab : book::kTabs) world().create<BookTab>(tab.x, book::kTabY, tab.value);
}

void openInfoBook(rt::World& w) {
  w.create<InfoBook>(book::kX, book::kY);
  w.create<MenuCataloguePage>(book::kX, book::kY);
  GameState& s = gameOf(w).state;
  s.menu02tap = book::kMenus;
  s.menu02show = 0;
}

void showBookPage(GameElement& selector, int tab) {
  rt::World& w = selector.world();
  selector.state().menu02tap = tab;
  if (tab == book::kSettings)
    book::createPage<SettingsPage>(w);
  else if (const std::size_t row = book::tabRow(tab); row < book::kTabs.size())
    book::kTabs[row].page(w);
  else
    return;
  // The new page puts up its own paging buttons when it is first drawn.
  w.destroyKind(PageTurnButton::kKind);
  // This button belongs to the franchise page being left; that page creates a new one in its draw
  // when needed.
  w.destroyKind(MapSelectButton::kKind);
  selector.restartEffect("e_change");
}

}  // namespace game

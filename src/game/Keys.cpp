#include "game/Keys.h"

#include "boosters/DrinksCloseButton.h"
#include "boosters/RadioCloseButton.h"
#include "screens/business/HubCloseButton.h"
#include "screens/business/PageCloseButton.h"
#include "screens/infobook/BookCloseButton.h"
#include "screens/main/ExitDialog.h"
#include "screens/main/ExitNoButton.h"
#include "screens/main/ExitYesButton.h"

namespace game {
namespace {

// The close button of what lies open. One panel is open at a time: a purchase page takes
// the hub's place, and the book's pages lie inside the book.
PanelCloseButton* openPanelsClose(const rt::World& w) {
  for (PanelCloseButton* close : std::initializer_list<PanelCloseButton*>{
           w.first<PageCloseButton>(), w.first<HubCloseButton>(), w.first<BookCloseButton>(),
           w.first<RadioCloseButton>(), w.first<DrinksCloseButton>()})
    if (close) return close;
  return nullptr;
}

}  // namespace

// A key stands for a release over the button it answers, so it acts as the button does.
void pressBack(rt::World& w) {
  if (auto* no = w.first<ExitNoButton>())
    no->onRelease();
  else if (auto* close = openPanelsClose(w))
    close->onRelease();
  else
    askToLeave(w, false);
}

void pressEnter(rt::World& w) {
  if (auto* yes = w.first<ExitYesButton>()) yes->onRelease();
}

}  // namespace game

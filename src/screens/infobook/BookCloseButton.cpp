/*
 * Sets menu02tap back to the menus tab, then removes the whole book.
 */
#include "screens/infobook/BookCloseButton.h"

#include "screens/infobook/BookLayout.h"
#include "screens/infobook/InfoBook.h"

namespace game {

void BookCloseButton::putPanelAway() {
  state().menu02tap = book::kMenus;
  removeBookElements(world());
}

}  // namespace game

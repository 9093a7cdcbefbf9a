#include "screens/infobook/BookCloseButton.h"

#include "core/Panels.h"
#include "core/SaveGame.h"
#include "screens/business/HubCloseButton.h"
#include "screens/infobook/BookLayout.h"
#include "screens/infobook/InfoBook.h"

namespace game {

void BookCloseButton::onCreate() {
  styleAsPanelClose(*this);
}

void BookCloseButton::act() {
  uncoverShop(state());
  state().menu02tap = book::kMenus;
  removeBookElements(world());
  // Closing the book is one of the ways a running radio fever ends.
  endWhatAPanelCloseEnds(world());
  playEffect("e_mbtn");
  saveGame(world());
}

}  // namespace game

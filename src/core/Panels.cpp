#include "core/Panels.h"

namespace game {

void closeAllPanels(rt::World& w, bool withBackdrop) {
  static const char* const kOrder[] = {
      // business hub
      "BusinessHub", "CategoryButton", "CategoryIcon", "HubBackImage",
      // purchase pages
      "PurchasePage", "BackToHubButton", "PurchaseList", "BuyButton", "PageTurnButton",
      // info book
      "InfoBook", "SettingsTabButton", "BookTab", "SettingsPage", "MenuCataloguePage", "FranchiseMapPage",
      "StaffResumePage", "SettingsPicture", "OptionButton", "MapSelectButton",
      // booster panels
      "RadioPanel", "RadioStartButton", "DrinksPanel", "DrinkSlotButton",
      // close buttons
      "HubCloseButton", "PageCloseButton", "BookCloseButton", "RadioCloseButton", "DrinksCloseButton",
      // exit dialog
      "ExitDialog", "ExitNoButton", "ExitYesButton"};
  if (withBackdrop) w.destroyKind("PanelBackdrop");
  for (const char* kind : kOrder) w.destroyKind(kind);
}

}  // namespace game

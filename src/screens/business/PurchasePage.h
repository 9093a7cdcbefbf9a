#pragma once
// The page panel of one category's purchase list. Creating it replaces the hub (whose
// backdrop it keeps) with the page's close button, back button and list.
#include "core/Catalogue.h"
#include "core/PageTurnButton.h"
#include "core/Panel.h"
#include "screens/business/BackToHubButton.h"
#include "screens/business/BuyButton.h"
#include "screens/business/PageCloseButton.h"
#include "screens/business/PurchaseList.h"

namespace game {

class PurchasePage : public Panel {
 public:
  static constexpr const char* kKind = "PurchasePage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<BackToHubButton, PurchaseList, BuyButton, PageTurnButton>;
  using CloseButton = PageCloseButton;
  explicit PurchasePage(Category category = Category::Menu) : category(category) {}
  void describe(rt::Archive& a) override;

  Category category;

 protected:
  void open() override;
};

}  // namespace game

#pragma once
// The page panel of one category's purchase list. Creating it replaces the hub (whose
// backdrop it keeps) with the page's close button, back button and list.
#include "core/Catalogue.h"
#include "core/GameElement.h"

namespace game {

class PurchasePage : public GameElement {
 public:
  static constexpr const char* kKind = "PurchasePage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  explicit PurchasePage(Category category = Category::Menu) : category(category) {}
  void onCreate() override;
  void describe(rt::Archive& a) override;

  Category category;
};

// Closes the open page: every element of it and the backdrop under it.
void removePageElements(rt::World& w);

}  // namespace game

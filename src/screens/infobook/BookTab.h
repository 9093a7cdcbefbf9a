#pragma once
// One of the book's tabs (a row of book::kTabs: menus, franchise, staff). A press selects
// its page at once; the tab already selected ignores it. Its picture and label follow
// menu02tap and the language every frame.
#include "core/DelayedButton.h"
#include "screens/infobook/BookTabs.h"

namespace game {

class BookTab : public DelayedButton {
 public:
  static constexpr const char* kKind = "BookTab";
  static constexpr int kMaxCount = book::kTabs.size();  // the most a save may hold
  explicit BookTab(int tab = book::kMenus) : DelayedButton(Style{.growTo = 1, .acts = Acts::OnPress}), tab(tab) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  int tab;  // the menu02tap value it selects, a book::kTabs row's

 protected:
  void act() override;

 private:
  const book::TabInfo& row() const { return book::kTabs[book::tabRow(tab)]; }
  bool selected() const;
  void showSelection();
};

}  // namespace game

#pragma once
// One of the book's three tabs (menus, franchise, staff). A press selects its page at
// once; the tab already selected ignores it. Its picture and label follow menu02tap and
// the language every frame.
#include "core/DelayedButton.h"

namespace game {

class BookTab : public DelayedButton {
 public:
  static constexpr const char* kKind = "BookTab";
  static constexpr int kMaxCount = 3;  // the most a save may hold
  explicit BookTab(int tab = 1) : DelayedButton(Style{.growTo = 1, .acts = Acts::OnPress}), tab(tab) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  int tab;  // the menu02tap value it selects: 1, 2 or 3

 protected:
  void act() override;

 private:
  bool selected() const;
  void showSelection();
};

}  // namespace game

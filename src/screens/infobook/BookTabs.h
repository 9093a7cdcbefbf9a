#pragma once
// The book's tabs, left to right along its top edge: the menu02tap value each selects, the
// page it shows, its label and its place. The book puts up a tab for each, each tab draws
// and saves itself by its row, and what a save may hold follows from the table. The
// settings page (value 0) is chosen by the button under the book instead.
#include <array>
#include <cstddef>

#include "screens/infobook/BookLayout.h"
#include "screens/infobook/FranchiseMapPage.h"
#include "screens/infobook/MenuCataloguePage.h"
#include "screens/infobook/StaffResumePage.h"
#include "text/UiText.h"

namespace game::book {

template <class Page>
void createPage(rt::World& w) {
  w.create<Page>(kX, kY);
}

struct TabInfo {
  int value;                   // of menu02tap
  void (*page)(rt::World& w);  // creates the page at the book's centre
  UiText label;
  double x;  // on the panel's top edge, at kTabY
};

inline constexpr std::array<TabInfo, 3> kTabs{{
    {kMenus, createPage<MenuCataloguePage>, UiText::MenusTab, 196},
    {kFranchise, createPage<FranchiseMapPage>, UiText::FranchiseTab, 348},
    {kStaff, createPage<StaffResumePage>, UiText::ResumeTab, 500},
}};

// The row of the tab that selects `value`; kTabs.size() for none (the settings page).
constexpr std::size_t tabRow(double value) {
  for (std::size_t i = 0; i < kTabs.size(); ++i)
    if (kTabs[i].value == value) return i;
  return kTabs.size();
}

// The highest menu02tap value: the last tab's.
constexpr int kLastTab = kTabs.back().value;

}  // namespace game::book

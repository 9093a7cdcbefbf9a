// The business hub and the purchase pages through the real frame loop: markers, buying,
// paging, labels, prices, closing and going back, and pending actions across a save.
#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "GameFixture.h"
#include "boosters/FeverMode.h"
#include "core/Catalogue.h"
#include "core/NumberText.h"
#include "core/PageTurnButton.h"
#include "core/SaveGame.h"
#include "game/sys_global_code.h"
#include "screens/business/BuyButton.h"
#include "screens/business/CategoryButton.h"
#include "screens/business/CategoryIcon.h"
#include "screens/business/PriceTag.h"
#include "screens/business/PurchaseList.h"
#include "screens/business/PurchasePage.h"

using game::Category;
using game::PurchaseList;
using testing_support::GameFixture;

namespace {

// Drives the business hub and its purchase pages by pointer presses and counted frames, then
// checks the game state, the live elements and the texts and sprites of the last drawn frame.
// Tests go through openHub or openPage first; the button lookups need those elements to exist.
// Presses take effect some frames after the release, so the frame counts between steps are part of
// what is tested. The purse also grows by itself through passive income, so tests that compare it
// exactly call quietIncome before they read or spend it.
class BusinessTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
  }
  // An ASSERT that fails in here leaves only this helper, not the test that called it, so later
  // steps of that test still run and may report follow-on failures.
  void openHub() {
    clickKind("HubButton");
    frames(3);
    ASSERT_EQ(count("BusinessHub"), 1);
  }
  void openPage(Category c) {
    openHub();
    // The enum value doubles as the button's index, so the hub must create its category buttons in
    // the order of Category: index 2, for example, opens Staff.
    clickKind("CategoryButton", static_cast<int>(c));
    frames(3);
    ASSERT_EQ(count("PurchasePage"), 1);
    frames(1);  // the list puts up its buttons while drawing; they take part from now on
  }
  // Waits until no passive income falls within the next few frames, so purse checks are exact.
  void quietIncome() {
    // The timer counts down to the next payment. Leaving the loop at 15 or more gives a purchase,
    // which falls 3 frames after the click, room to finish first; a lower value runs on past the
    // payment until the timer is set again.
    auto* controller = world().first<game::sys_global_code>();
    while (controller->timer(game::sys_global_code::kIncomeTimer) < 15) frames(1);
  }
  // Clicks a buy button and runs until its purchase (3 frames after the release).
  void buy(int index) {
    quietIncome();
    // The index counts the live buy buttons, not the rows. The two agree only while each row above
    // the wanted one offers a button too.
    clickKind("BuyButton", index);
    frames(3);
  }
  // Texts come back in drawing order, so of two at the same place the later one lies on top. Tests
  // that look for the visible figure rely on this order.
  std::vector<rt::TextDraw> texts() {
    std::vector<rt::TextDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) out.push_back(*t);
    return out;
  }
  // Returns the first text within about a pixel of the point, or nothing. Callers that dereference
  // the result at once need the text to be on screen.
  std::optional<rt::TextDraw> textAt(double x, double y) {
    for (const auto& t : texts())
      if (std::abs(t.x - x) < 1 && std::abs(t.y - y) < 1.01) return t;
    return std::nullopt;
  }
  bool spriteDrawnAt(const std::string& sprite, double x, double y) {
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* s = std::get_if<rt::SpriteDraw>(&e))
        if (s->sprite == sprite && std::abs(s->x - x) < 1 && std::abs(s->y - y) < 1) return true;
    return false;
  }
  // Finds the page indicator by its form alone, digits, slash, digits over the whole text, such as
  // "1/8". An empty string means that no such text was drawn.
  std::string indicator() {
    static const std::regex page{R"(\d+/\d+)"};
    for (const auto& t : texts())
      if (std::regex_match(t.text, page)) return t.text;
    return "";
  }
  // Rows come in the world's order of elements, so sort them before comparing when more than one
  // is expected.
  std::vector<int> buyRows() {
    std::vector<int> rows;
    for (auto* b : world().all<game::BuyButton>()) rows.push_back(b->row);
    return rows;
  }
  int pageTurns(game::PageTurnButton::Turn turn) {
    int n = 0;
    for (auto* b : world().all<game::PageTurnButton>()) n += b->turn == turn;
    return n;
  }
  static double slotX() { return PurchaseList::kX + PurchaseList::kSlotDx; }
  static double slotY(int row) { return PurchaseList::rowY(row) + PurchaseList::kSlotDy; }
  // Reads the last drawn frame, so run a frame after changing the state. The lookup throws if the
  // hub and its buttons are not open.
  bool markerLit(int category) {
    const auto* b = world().all<game::CategoryButton>().at(category);
    return spriteDrawnAt("spr_exclamation", b->x + game::CategoryButton::kMarkerDx,
                         b->y + game::CategoryButton::kMarkerDy);
  }
};

TEST_F(BusinessTest, CategoryMarkersFollowWhatThePageWouldOffer) {
  struct Case {
    const char* what;
    std::function<void(game::GameState&)> set;
    std::array<bool, 4> lit;
  };
  // The flags follow the button order: menu, promotion, staff, branch. The pair 165 and 164 pins
  // the comparison, since a purse equal to the price lights the marker. The two rich cases show
  // that money alone is not enough: a category whose items are all at their cap stays dark.
  const Case cases[] = {
      {"empty purse", [](auto& s) { s.goldinhave = 0; }, {false, false, false, false}},
      {"the cheapest menu exactly", [](auto& s) { s.goldinhave = 165; }, {true, false, false, false}},
      {"one below it", [](auto& s) { s.goldinhave = 164; }, {false, false, false, false}},
      {"every staff member at 5, rich",
       [](auto& s) {
         s.goldinhave = 1e15;
         for (int id = 201; id <= 220; ++id) s.meunlevel[id] = 5;
       },
       {true, true, false, true}},
      {"every branch at 20 and every menu at standardlv, rich",
       [](auto& s) {
         s.goldinhave = 1e15;
         for (int id = 301; id <= 320; ++id) s.meunlevel[id] = 20;
         for (int id = 1; id <= 32; ++id) s.meunlevel[id] = 30;
       },
       {false, true, true, false}},
  };
  openHub();
  // A copy of the state, not a reference. Levels are put back from it before each case, or the
  // staff raised to 5 in one case would still be capped in the next.
  const auto saved = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state().meunlevel = saved.meunlevel;
    c.set(state());
    frames(1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(markerLit(k), c.lit[k]) << "category " << k;
  }
}

TEST_F(BusinessTest, PressingACategoryAndSlidingOffOpensNothing) {
  openHub();
  pressKind("CategoryButton", 1);
  frames(1);
  auto* button = world().all<game::CategoryButton>().at(1);
  // The icon is a separate element that the button refers to by id. Both pointers are used again
  // after the release, which works because the hub stays open.
  auto* icon = static_cast<game::CategoryIcon*>(world().find(button->icon));
  EXPECT_EQ(icon->image, 2) << "pressed frame";
  EXPECT_EQ(textAt(button->x + game::CategoryButton::kLabelDx, button->y + game::CategoryButton::kLabelDy)->color,
            game::kPressedLabel);
  // The pointer leaves the button before it is released, so the release lands on empty ground at
  // (20, 940) and must not count as a click.
  world().pointerMove(20, 940);
  frames(1);
  world().pointerUp(20, 940);
  // Longer than the 3 frames an opening takes, so a page wrongly on its way would have appeared by
  // now.
  frames(5);
  EXPECT_EQ(count("PurchasePage"), 0);
  EXPECT_EQ(icon->image, 3);
  EXPECT_EQ(textAt(button->x + game::CategoryButton::kLabelDx, button->y + game::CategoryButton::kLabelDy)->color,
            game::kPanelText);
  EXPECT_DOUBLE_EQ(button->xscale, 1) << "a category button never changes size";
}

TEST_F(BusinessTest, TwoCategoriesReleasedWithinThreeFramesOpenOnlyTheFirst) {
  openHub();
  clickKind("CategoryButton", 2);
  // This click falls while the first is still waiting to open its page. Index 2 is Staff and index
  // 0 is Menu, so the category checked below tells which of the two won.
  clickKind("CategoryButton", 0);
  frames(4);
  ASSERT_EQ(count("PurchasePage"), 1);
  EXPECT_EQ(world().first<game::PurchasePage>()->category, Category::Staff);
  // Counts cannot be negative, so a sum of zero proves that each of these kinds is gone.
  EXPECT_EQ(count("BusinessHub") + count("CategoryButton") + count("CategoryIcon") + count("HubBackImage") +
                count("HubCloseButton"),
            0);
  EXPECT_EQ(count("PanelBackdrop"), 1) << "the page lies over the hub's backdrop";
  // homebutton holds the offset of the first item shown, so 0 means that the page opens at its
  // beginning.
  EXPECT_EQ(state().homebutton, 0);
}

// The purse and the level cap each decide whether a row gets a button. With the second item at
// level 30, its cap, row 1 drops out even for a rich purse, leaving 0, 2 and 3.
TEST_F(BusinessTest, BuyButtonsAppearExactlyWhereThePurseCoversThePriceBelowTheCap) {
  struct Case {
    const char* what;
    double purse;
    double levelOfSecond;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"exactly the first price", 165, 0, {0}},
      {"one short", 164, 0, {}},
      {"rich, second at the cap", 1e9, 30, {0, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state().meunlevel[2] = c.levelOfSecond;
    openPage(Category::Menu);
    // Opening paid a tap (the hub button's press) and maybe passive income: set the purse
    // now and let the list offer its buttons afresh.
    quietIncome();
    state().goldinhave = c.purse;
    world().destroyKind("BuyButton");
    frames(1);
    auto rows = buyRows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.rows);
    clickKind("BackToHubButton");
    // No frames are needed in between: going back takes effect within the click itself, so the
    // hub's close button is already there. Closing the hub does take the 3 frames that follow.
    clickKind("HubCloseButton");
    frames(3);
  }
  // The capped row: the maxed marker and no price, and the gain for level + 1 (7 x 2 x 31).
  state().goldinhave = 1e9;
  // Item 2 still has level 30 from the last case above, which makes row 1 the capped one.
  openPage(Category::Menu);
  frames(1);
  EXPECT_TRUE(spriteDrawnAt("spr_menu01_pan3", slotX(), slotY(1)));
  EXPECT_FALSE(spriteDrawnAt("spr_menu01_pan3", slotX(), slotY(0)));
  int coinsOnCappedRow = 0;
  // Any coin within 26 pixels of the slot's height counts, wherever it stands across the row.
  for (const auto& e : game->canvas().lastFrame())
    if (const auto* d = std::get_if<rt::SpriteDraw>(&e))
      coinsOnCappedRow += d->sprite == "spr_gold" && std::abs(d->y - slotY(1)) < 26;
  EXPECT_EQ(coinsOnCappedRow, 0) << "no price on a capped row";
  bool labelled = false;
  for (const auto& t : texts()) labelled = labelled || t.text == state().chickenmenu[2] + "#Lv.30   (+434)";
  EXPECT_TRUE(labelled);
}

TEST_F(BusinessTest, PurchasesRaiseLevelAndIncomeGrowThePriceAndSetTheNewsMarkerOnce) {
  for (const auto& info : game::kCategories) {
    SCOPED_TRACE(static_cast<int>(info.category));
    // Each category needs an item at level 0, because the news marker is checked on a first level.
    // Branch therefore uses 302, the second row.
    const game::ItemId id = info.first + (info.category == Category::Branch ? 1 : 0);  // branch 301 starts at 1
    const int row = id - info.first;
    const double price = state().menumoney[id];
    // Enough for both purchases: the second costs a tenth more, so together they take about 2.1
    // times the price.
    state().goldinhave = 3 * price;
    state().menu02show = 0;
    openPage(info.category);
    const double income = state().goldincome;
    const double level = state().meunlevel[id];
    buy(row);
    EXPECT_EQ(state().meunlevel[id], level + 1);
    EXPECT_EQ(state().goldincome, income + state().tapmoney[id]);
    // The price grows by a tenth and is rounded down at each step, so fractions are not carried
    // along: 165 gives 181.5, kept as 181, and 181 gives 199.1, kept as 199.
    EXPECT_EQ(state().menumoney[id], std::floor(price + 0.1 * price));
    EXPECT_EQ(state().menu02show, level == 0 ? 1 : 0) << "only a first level sets it";
    // Cleared by hand so that the second purchase, from level 1 to 2, would be seen if it set the
    // marker again.
    state().menu02show = 0;
    buy(row);
    EXPECT_EQ(state().menu02show, 0);
    clickKind("PageCloseButton");
    frames(3);
  }
  // The cheapest menu through real purchases: 165, then 181, then 199.
  EXPECT_EQ(state().menumoney[1], 199);
}

TEST_F(BusinessTest, APurchaseTakesThePriceFromThePurseAsItIsThenKeepingIncomeEarnedMeanwhile) {
  state().goldinhave = 0;
  openPage(Category::Menu);
  // Set after the page is open, because the taps that open it pay into the purse too. Now it holds
  // exactly the price of the first item and nothing more.
  state().goldinhave = 165;
  frames(1);
  ASSERT_EQ(buyRows(), std::vector<int>{0});
  while (state().goldinhave == 165) frames(1);  // the passive income falls with the page open
  // Read just after a payment, when the next one is a whole period away, so the wait inside buy
  // has nothing to add. A purchase working from the purse of 165 that the button was offered at
  // would leave 0 and lose the income.
  const double purse = state().goldinhave;
  buy(0);
  EXPECT_EQ(state().meunlevel[1], 1);
  EXPECT_EQ(state().goldinhave, purse - 165);
  EXPECT_GT(state().goldinhave, 0);
}

TEST_F(BusinessTest, AfterAPurchaseTheBuyButtonsVanishForOneFrameAndReturnAtTheNewPrices) {
  state().goldinhave = 1e6;
  openPage(Category::Menu);
  quietIncome();
  // Collects the prices on the buy buttons, which are told from other texts by their white colour
  // and font. An empty list therefore means that no button was drawn.
  auto whitePrices = [&] {
    std::vector<std::string> out;
    for (const auto& t : texts())
      if (t.color == rt::kWhite && t.font == "font4") out.push_back(t.text);
    return out;
  };
  EXPECT_EQ(whitePrices(), (std::vector<std::string>{"165", "660", "1,683", "42,944"}));
  clickKind("BuyButton", 1);
  // Steps through the purchase frame by frame: nothing is bought after 2 frames, the third buys
  // and draws no buttons, and the fourth shows them again with 660 raised to 726.
  frames(2);
  EXPECT_EQ(state().meunlevel[2], 0);
  frames(1);
  EXPECT_EQ(state().meunlevel[2], 1);
  EXPECT_TRUE(whitePrices().empty()) << "no buy button is drawn in the purchase's frame";
  frames(1);
  EXPECT_EQ(whitePrices(), (std::vector<std::string>{"165", "726", "1,683", "42,944"}));
}

TEST_F(BusinessTest, OfTwoBuyButtonsReleasedWithinThreeFramesOnlyTheFirstBuys) {
  state().goldinhave = 1e6;
  openPage(Category::Menu);
  quietIncome();
  const double purse = state().goldinhave;
  clickKind("BuyButton", 2);
  clickKind("BuyButton", 0);
  // One frame more than the first purchase needs, so that a second one would show as well. The
  // exact purse check then rules out any charge besides the 1,683 of the third item.
  frames(4);
  EXPECT_EQ(state().meunlevel[3], 1);
  EXPECT_EQ(state().meunlevel[1], 0);
  EXPECT_EQ(state().goldinhave, purse - 1683);
}

TEST_F(BusinessTest, PagingRunsFromTheFirstToTheLastPageWithoutControlsPastTheEnds) {
  using Turn = game::PageTurnButton::Turn;
  // Each page holds four rows, so the 32 menu items fill 8 pages.
  for (auto [category, pages] : {std::pair{Category::Menu, 8}, {Category::Promotion, 5}, {Category::Branch, 5}}) {
    SCOPED_TRACE(pages);
    openPage(category);
    for (int page = 1; page <= pages; ++page) {
      EXPECT_EQ(indicator(), std::to_string(page) + "/" + std::to_string(pages));
      EXPECT_EQ(pageTurns(Turn::Previous), page > 1 ? 1 : 0);
      EXPECT_EQ(pageTurns(Turn::Next), page < pages ? 1 : 0);
      if (page == pages) break;
      // The first page has only the next button and the middle pages have the previous one before
      // it, so the last index always means forward.
      const int next = static_cast<int>(world().all<game::PageTurnButton>().size()) - 1;
      clickKind("PageTurnButton", next);
      frames(4);
    }
    // The offset moves by the four rows of a page: on page 8 it is 4 x 7 = 28.
    EXPECT_EQ(state().homebutton, 4 * (pages - 1));
    // On the last page only the previous button is left, so index 0 means back here.
    clickKind("PageTurnButton", 0);  // back one page
    frames(4);
    EXPECT_EQ(indicator(), std::to_string(pages - 1) + "/" + std::to_string(pages));
    clickKind("PageCloseButton");
    frames(3);
  }
}

TEST_F(BusinessTest, LongMenuNamesStandHigherOtherPagesAlwaysDo) {
  struct Case {
    const char* name;
    bool higher;
  };
  // The limit is 12 characters, and 13 lift the label by 10 pixels. The "#" line break counts as
  // one character, and the Korean name has 12 characters but 36 bytes in UTF-8, so counting bytes
  // would wrongly lift it.
  const Case menus[] = {
      {"123456789012", false}, {"1234567890123", true}, {"123456#89012", false}, {"가나다라마바사아자차카타", false}};
  for (int r = 0; r < 4; ++r) state().chickenmenu[1 + r] = menus[r].name;
  state().chickenmenu[101] = "short";
  openPage(Category::Menu);
  const double labelX = PurchaseList::kX + PurchaseList::kLabelDx;
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(menus[r].name);
    const double y = PurchaseList::rowY(r) + PurchaseList::kLabelDy + (menus[r].higher ? 0 : 10);
    auto label = textAt(labelX, y);
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->text,
              std::string(menus[r].name) + "#Lv.0   (+" + std::to_string(2 * int(state().tapmoney[1 + r])) + ")");
  }
  clickKind("BackToHubButton");
  clickKind("CategoryButton", 1);
  frames(4);
  // The name on this page is only "short", yet its label stands at the higher place, without the
  // 10 pixels added for short menu names.
  EXPECT_TRUE(textAt(labelX, PurchaseList::rowY(0) + PurchaseList::kLabelDy).has_value());
}

TEST_F(BusinessTest, LongPricesShrinkAndDropOnRowsAndBuyButtonsAlike) {
  struct Case {
    double price;
    const char* text;
    double scale, drop;
  };
  // Length is counted with the commas. Up to 13 characters the price is drawn at full size; each
  // further one takes 0.044 off the scale and moves the text down half a pixel, so 15 characters
  // give 0.912 and 1.
  const Case cases[] = {{9926986536, "9,926,986,536", 1, 0},
                        {95175287168, "95,175,287,168", 0.956, 0.5},
                        {195175287168, "195,175,287,168", 0.912, 1}};
  state().goldinhave = 0;
  openPage(Category::Menu);
  for (bool rich : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      state().menumoney[1] = c.price;
      state().goldinhave = rich ? 1e13 : 0;
      world().destroyKind("BuyButton");
      // The first frame lets the list put up new buttons for the changed price and purse, the
      // second draws them.
      frames(2);
      bool found = false;
      for (const auto& t : texts()) {
        if (t.text != c.text) continue;
        EXPECT_NEAR(t.xscale, c.scale, 1e-9);
        // The buy button's figure lies over the row's; the rims round them lie off it.
        if (t.color != (rich ? game::kPriceOnButton : game::kPriceOnSlot).figure) continue;
        found = true;
        EXPECT_NEAR(t.y, slotY(0) - 2 + c.drop, 1e-9);
      }
      EXPECT_TRUE(found);
    }
  }
}

// A price must read at 4.5:1 or better against what lies right round its figure: its rim
// where it has one, else the slot's orange face as drawn (dimmed on a row not affordable).
TEST_F(BusinessTest, PricesReadClearlyOnTheBuyButtonAndOnTheDimmedSlot) {
  // Relative luminance of an sRGB colour: each channel is first made linear, then weighted by how
  // bright the eye sees it. Black gives 0 and white gives 1.
  const auto luminance = [](rt::Color c) {
    const auto lin = [](double v) {
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  };
  // The lighter colour always goes on top, so the order of the arguments does not matter. Black
  // against white gives 1.05 / 0.05 = 21, the highest value possible.
  const auto contrast = [&](rt::Color a, rt::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  const rt::Color slotFace{245, 138, 31};  // spr_menu01_pan2's face, where the figure sits
  state().goldinhave = 0;
  openPage(Category::Menu);
  for (bool affordable : {false, true}) {
    SCOPED_TRACE(affordable ? "on the buy button" : "on the dimmed slot");
    state().goldinhave = affordable ? 1e6 : 0;
    world().destroyKind("BuyButton");
    frames(2);
    ASSERT_EQ(count("BuyButton"), affordable ? 4 : 0);
    const std::string price = game::groupDigits(state().menumoney[1]);
    std::vector<rt::TextDraw> figures;
    for (const auto& t : texts())
      if (t.text == price) figures.push_back(t);
    ASSERT_FALSE(figures.empty());
    const rt::TextDraw& top = figures.back();  // drawn last, over its rim and any figure below
    std::optional<rt::Color> rim;
    int around = 0;
    // A rim is the same price drawn in another colour, shifted by at most 2 pixels. Only 8 or more
    // such copies count as closing round the figure; with fewer, the slot's face still touches it
    // and is what the contrast is measured against.
    for (const auto& t : figures)
      if (t.color != top.color && std::abs(t.x - top.x) <= 2 && std::abs(t.y - top.y) <= 2 &&
          (t.x != top.x || t.y != top.y)) {
        rim = t.color;
        ++around;
      }
    rt::Color behind = slotFace;
    if (rim && around >= 8) {
      behind = *rim;
    } else {
      // The last slot picture drawn under the figure tints the face.
      for (const auto& e : game->canvas().lastFrame())
        if (const auto* p = std::get_if<rt::SpriteDraw>(&e);
            p && p->sprite == "spr_menu01_pan2" && std::abs(p->x - slotX()) < 1 && std::abs(p->y - slotY(0)) < 1)
          behind = {slotFace.r * p->blend.r / 255, slotFace.g * p->blend.g / 255, slotFace.b * p->blend.b / 255};
    }
    EXPECT_GE(contrast(top.color, behind), 4.5);
  }
}

TEST_F(BusinessTest, GoingBackDoesNotSaveClosingThePageOrTheHubSaves) {
  // The checks below take a missing save file as proof that nothing was saved, which a periodic
  // save would spoil.
  ASSERT_LT(world().frame(), 400) << "the periodic save must not fall into this test";
  state().goldinhave = 1000;
  openPage(Category::Menu);
  buy(0);
  clickKind("BackToHubButton");
  EXPECT_FALSE(game->storage().read("savegame").has_value());
  EXPECT_EQ(count("PurchasePage") + count("PurchaseList") + count("BuyButton") + count("PageTurnButton") +
                count("PageCloseButton") + count("BackToHubButton"),
            0);
  EXPECT_EQ(count("BusinessHub"), 1);
  EXPECT_EQ(count("PanelBackdrop"), 1);
  EXPECT_EQ(state().backpanonoff, 1);

  clickKind("CategoryButton", 0);
  frames(4);
  EXPECT_EQ(indicator(), "1/8");
  clickKind("PageCloseButton");
  // The page closes and saves in the third frame after the click, so the slot must still be empty
  // after two.
  frames(2);
  EXPECT_FALSE(game->storage().read("savegame").has_value());
  frames(1);
  auto slot = game->storage().read("savegame");
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(game::decodeSave(*slot)["state"]["meunlevel"]["1"], 1);
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_EQ(count("PanelBackdrop"), 0);

  // The hub's close button saves too, and ends a running fever.
  openHub();
  // The slot already exists from closing the page, so its presence proves nothing here. This
  // level, set after that save, shows that the hub's close button wrote a new one.
  state().meunlevel[5] = 7;
  world().create<game::FeverMode>(0, 0);
  clickKind("HubCloseButton");
  frames(3);
  EXPECT_EQ(count("FeverMode"), 0);
  EXPECT_EQ(count("BusinessHub") + count("CategoryButton") + count("CategoryIcon") + count("HubBackImage") +
                count("HubCloseButton") + count("PanelBackdrop"),
            0);
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_EQ(game::decodeSave(*game->storage().read("savegame"))["state"]["meunlevel"]["5"], 7);
}

TEST_F(BusinessTest, APendingPurchaseSurvivesASaveAndRestore) {
  state().goldinhave = 1000;
  // Visiting Promotion first makes the check of the category worth something: the restored page
  // must be Menu, the one open at the save, not the one opened earlier.
  openPage(Category::Promotion);
  clickKind("BackToHubButton");
  clickKind("CategoryButton", 0);
  frames(4);
  quietIncome();
  clickKind("BuyButton", 0);
  // Saved with no frame run since the click, so the purchase is still waiting and must travel in
  // the save itself.
  ASSERT_TRUE(game::saveGame(world()));
  game->restart();
  throughStartScreen();  // the controller comes with the main room and restores the save
  frames(5);
  EXPECT_EQ(state().meunlevel[1], 1) << "the released button bought after the restore";
  ASSERT_EQ(count("PurchasePage"), 1);
  EXPECT_EQ(world().first<game::PurchasePage>()->category, Category::Menu);
  EXPECT_EQ(world().first<game::PurchaseList>()->category, Category::Menu);
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_EQ(indicator(), "1/8");
}

}  // namespace

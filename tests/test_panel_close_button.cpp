// The panels' close buttons: one order of closing steps, with what each kind's close also
// ends and saves. A running fever is made by hand here: the bar buttons open nothing over
// a fever, but a fever restored or started in the same frames as a panel meets them.
#include <algorithm>

#include "BoosterFixture.h"
#include "core/SaveGame.h"

using testing_support::BoosterFixture;

namespace {

class PanelCloseButtonTest : public BoosterFixture {};

TEST_F(PanelCloseButtonTest, EachCloseUncoversTheShopEndsAFeverAndSavesAsItsPanelSays) {
  struct Case {
    const char* bar;
    const char* inside;  // a second button that opens what lies inside, or null
    const char* close;
    const char* open;
    bool endsFever;
    bool clickAfterFeverEnds;  // the fever's music change would cut a click played before it
    bool saves;
  };
  for (const Case& c : {Case{"HubButton", nullptr, "HubCloseButton", "BusinessHub", true, false, true},
                        Case{"HubButton", "CategoryButton", "PageCloseButton", "PurchasePage", false, false, true},
                        Case{"InfoBookButton", nullptr, "BookCloseButton", "InfoBook", true, true, true},
                        Case{"RadioButton", nullptr, "RadioCloseButton", "RadioPanel", true, false, false},
                        Case{"DrinkButton", nullptr, "DrinksCloseButton", "DrinksPanel", true, false, false}}) {
    SCOPED_TRACE(c.close);
    freshGame();
    openFromBar(c.bar, c.inside);
    ASSERT_EQ(count(c.open), 1);
    world().create<game::FeverMode>(game::FeverMode::kX, game::FeverMode::kY);
    ASSERT_EQ(state().fever, 1);
    game->storage().write("savegame", "");
    game->audio().takeEvents();

    clickKind(c.close);
    frames(3);
    EXPECT_EQ(count(c.open) + count(c.close) + count("PanelBackdrop"), 0);
    EXPECT_EQ(count("FeverMode"), c.endsFever ? 0 : 1);
    EXPECT_EQ(state().fever, c.endsFever ? 0 : 1);
    EXPECT_EQ(state().backpanonoff, 0);
    const auto text = game->storage().read("savegame");
    EXPECT_EQ(text && !text->empty(), c.saves);

    std::vector<std::string> sounds;
    for (const auto& e : game->audio().takeEvents()) sounds.push_back(e.event + " " + e.sound);
    const auto click = std::find(sounds.begin(), sounds.end(), "play e_mbtn");
    const auto music = std::find(sounds.begin(), sounds.end(), "loop bgm00");
    ASSERT_NE(click, sounds.end());
    EXPECT_EQ(music != sounds.end(), c.endsFever);
    if (c.endsFever) {
      EXPECT_EQ(click > music, c.clickAfterFeverEnds);
    }
  }
}

}  // namespace

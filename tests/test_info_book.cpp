// The info book through the real frame loop: opening, tabs, paging, closing (and saving),
// the settings, the three paged pages, the choice of a branch, and the book across a
// restart.
#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <set>

#include "GameFixture.h"
#include "boosters/AdService.h"
#include "core/PageTurnButton.h"
#include "core/Panel.h"
#include "core/SaveGame.h"
#include "core/StartupReset.h"
#include "game/sys_global_code.h"
#include "screens/crew/DeliveryScooter.h"
#include "screens/infobook/BookCloseButton.h"
#include "screens/infobook/BookTab.h"
#include "screens/infobook/MapSelectButton.h"
#include "screens/infobook/MenuCataloguePage.h"
#include "screens/infobook/OptionButton.h"
#include "screens/infobook/ScreenShake.h"
#include "screens/infobook/SettingsTabButton.h"
#include "screens/main/MainMap.h"

using game::OptionButton;
using testing_support::GameFixture;
using Option = OptionButton::Option;

namespace {

// The values are the ones state().menu02tap holds. Settings has a button of its own, so the three
// BookTab elements stand for 1 to 3 and a tab's index among them is its value minus 1.
enum Tab { kSettings = 0, kMenus = 1, kFranchise = 2, kStaff = 3 };

class InfoBookTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
    // No periodic save in the middle of a test: only the save points write the slot.
    world().first<game::sys_global_code>()->imageSpeed = 0;
    // Reaching the main room may have left a save behind. Without one, a slot that exists later
    // was written by the test's own steps. Removing a file that is not there is no error.
    std::filesystem::remove(slot());
  }
  std::filesystem::path slot() { return saveDir / "savegame"; }

  // The button acts a few frames after its release, hence the wait before the check. The ASSERT
  // leaves this helper alone when it fails, not the test that called it.
  void openBook() {
    clickKind("InfoBookButton");
    frames(3);
    ASSERT_EQ(count("InfoBook"), 1);
    frames(1);  // the page puts up its paging buttons while drawing
  }
  // A tab acts on the press itself.
  void selectTab(int tab) {
    if (tab == kSettings) {
      clickKind("SettingsTabButton");
    } else {
      // kMenus is 1 and the first BookTab is index 0, so kStaff (3) presses index 2. The release
      // is sent as well, so that no press is left held for the next step.
      pressKind("BookTab", tab - 1);
      frames(1);
      releaseKind("BookTab", tab - 1);
      frames(1);
    }
    frames(1);
  }
  // Finds the button by its direction, because its index varies: on the first page Next is index
  // 0, and on a page with both it is index 1. The position in all() is then used as the index for
  // clickKind, so both must list the elements in the same order. The 4 frames cover the delayed
  // action and the new page putting up its buttons.
  void turn(game::PageTurnButton::Turn which) {
    const auto buttons = world().all<game::PageTurnButton>();
    const auto it = std::find_if(buttons.begin(), buttons.end(), [&](auto* b) { return b->turn == which; });
    ASSERT_NE(it, buttons.end());
    clickKind("PageTurnButton", static_cast<int>(it - buttons.begin()));
    frames(4);
  }
  int pageTurns(game::PageTurnButton::Turn which) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the first page gives 0 for Previous
    // and 1 for Next.
    for (auto* b : world().all<game::PageTurnButton>()) n += b->turn == which;
    return n;
  }
  int optionIndex(Option o) {
    const auto all = world().all<OptionButton>();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->option == o) return static_cast<int>(i);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // index 0 returned to let the test go on.
    ADD_FAILURE() << "no option button " << static_cast<int>(o);
    return 0;
  }
  // Looked up afresh on each call, as switching tabs removes the option buttons and a kept pointer
  // would not outlive them.
  OptionButton* option(Option o) { return world().all<OptionButton>().at(optionIndex(o)); }
  // Three frames after the click are what the delayed switches need. The two buttons that change
  // the room act at the release, so their callers pass 1.
  void clickOption(Option o, int after = 3) {
    clickKind("OptionButton", optionIndex(o));
    frames(after);
  }

  // Reads what the last frame drew, not the current state: after changing a state value, a test
  // has to run a frame before it looks here.
  std::vector<rt::TextDraw> texts() {
    std::vector<rt::TextDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) out.push_back(*t);
    return out;
  }
  // The whole string has to match. An empty result means the text was not drawn, which EXPECT_TRUE
  // and EXPECT_FALSE can test directly.
  std::optional<rt::TextDraw> text(const std::string& s) {
    for (const auto& t : texts())
      if (t.text == s) return t;
    return std::nullopt;
  }
  std::vector<rt::SpriteDraw> sprites(const std::string& name) {
    std::vector<rt::SpriteDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* s = std::get_if<rt::SpriteDraw>(&e))
        if (s->sprite == name) out.push_back(*s);
    return out;
  }
  std::string counter() {
    // regex_match needs the entire text to fit, so "1/32" is found while a longer text that merely
    // contains a fraction is passed over.
    static const std::regex page{R"(\d+/\d+)"};
    for (const auto& t : texts())
      if (std::regex_match(t.text, page)) return t.text;
    return "";
  }
  // In the lists expected below, the tab at index i shows image 2i while selected and 2i + 1
  // otherwise: {0, 3, 5} has the first selected, {1, 3, 4} the third, and {1, 3, 5} none, as while
  // the settings are shown.
  std::vector<int> tabImages() {
    std::vector<int> out;
    for (auto* t : world().all<game::BookTab>()) out.push_back(static_cast<int>(t->image));
    return out;
  }
  // Taking the events also empties them, so a test calls this without using the result to forget
  // earlier sounds before the step it wants to listen to. An entry reads like "e_change play" or
  // "bgm00 loop".
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& e : game->audio().takeEvents()) out.push_back(e.sound + " " + e.event);
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  // The book as it must look whenever it has just been opened.
  void expectFreshlyOpened(const std::string& after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(state().menu02tap, kMenus);
    EXPECT_EQ(state().homebutton, 0);
    EXPECT_EQ(count("MenuCataloguePage"), 1);
    // Counts cannot be negative, so a sum of 0 means that none of the three other pages exists.
    EXPECT_EQ(count("FranchiseMapPage") + count("StaffResumePage") + count("SettingsPage"), 0);
    EXPECT_EQ(tabImages(), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(world().first<game::BookTab>()->tab, kMenus);
    EXPECT_EQ(counter(), "1/32");
    EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Previous), 0);
    EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Next), 1);
  }
};

TEST_F(InfoBookTest, OpensOnTheMenuCatalogueFirstPageAfterEveryWayOfClosing) {
  // Set by hand so that the check after opening can see it cleared.
  state().menu02show = 1;
  openBook();
  EXPECT_EQ(state().menu02show, 0) << "opening clears the news";
  EXPECT_EQ(state().backpanonoff, 1);
  expectFreshlyOpened("first opening");

  // Each way starts with the book open on a later staff page and has to end in the main room with
  // the book gone and backpanonoff at 0, or the book could not be opened again.
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {{"the close button",
                       [&] {
                         clickKind("BookCloseButton");
                         frames(3);
                       }},
                      {"Play intro, then the whole intro",
                       [&] {
                         selectTab(kSettings);
                         clickOption(Option::PlayIntro, 1);
                         ASSERT_EQ(room(), game::kIntroRoom);
                         // Five clicks on the intro's next button lead through to its end, and the
                         // shop comes back by itself without a call to change the room.
                         for (int page = 0; page < 5; ++page) {
                           clickKind("IntroNextButton");
                           frames(3);
                         }
                         frames(4);
                         ASSERT_EQ(room(), game::kMainRoom);
                       }},
                      {"Play ending, back to the shop",
                       [&] {
                         // The Play ending button does nothing until the ending has been reached,
                         // so the state is set before it is clicked.
                         state().ending = 1;
                         selectTab(kSettings);
                         clickOption(Option::PlayEnding, 1);
                         ASSERT_EQ(room(), game::kEndingRoom);
                         world().gotoRoom(game::kMainRoom);  // the ending scene's own way back
                         frames(2);
                       }},
                      {"the start-up reset",
                       [&] {
                         world().create<game::StartupReset>(0, 0);
                         frames(6);
                       }},
                      {"the ending trigger's closeAllPanels, then the shop again", [&] {
                         game::closeAllPanels(world(), false);
                         world().gotoRoom(game::kMainRoom);
                         frames(2);
                       }}};
  for (const Way& way : ways) {
    // Leave the book somewhere else first: another tab, a later page.
    selectTab(kStaff);
    turn(game::PageTurnButton::Turn::Next);
    // homebutton moves by 4 a page and starts from 0, so the second page is 4. The reopened book
    // has to bring it back to 0.
    ASSERT_EQ(state().homebutton, 4);
    way.close();
    EXPECT_EQ(count("InfoBook") + count("BookTab") + count("PageTurnButton"), 0) << way.name;
    ASSERT_EQ(state().backpanonoff, 0) << way.name;
    // This also leaves the book open for the next way in the list.
    openBook();
    expectFreshlyOpened(way.name);
  }
}

TEST_F(InfoBookTest, TheSelectedTabIgnoresAPressAndAnotherSwitchesAtOnce) {
  openBook();
  turn(game::PageTurnButton::Turn::Next);
  // Kept to compare addresses: a page that had been destroyed and built again would normally be
  // another object, even if it looked the same.
  const auto* page = world().first<game::MenuCataloguePage>();
  sounds();
  pressKind("BookTab", 0);
  frames(1);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(state().homebutton, 4) << "the page is kept";
  EXPECT_EQ(world().first<game::MenuCataloguePage>(), page) << "and not rebuilt";

  // Index 2 is the staff tab. The press is not released here, which shows that the switch does not
  // wait for the release.
  pressKind("BookTab", 2);
  frames(1);  // acts on the press, without a release
  EXPECT_EQ(state().menu02tap, kStaff);
  EXPECT_TRUE(has(sounds(), "e_change play"));
  EXPECT_EQ(count("MenuCataloguePage"), 0);
  EXPECT_EQ(count("StaffResumePage"), 1);
  EXPECT_EQ(state().homebutton, 0);
  EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Previous), 0) << "the menu page's buttons went with it";
  EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Next), 1) << "the staff page put up its own";
  EXPECT_EQ(tabImages(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(world().all<game::BookTab>()[2]->xscale, 1) << "tabs do not grow";
  frames(1);
  EXPECT_EQ(counter(), "1/20");

  selectTab(kSettings);
  EXPECT_EQ(state().menu02tap, kSettings);
  EXPECT_EQ(tabImages(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(world().first<game::SettingsTabButton>()->image, 1);
  EXPECT_EQ(count("SettingsPicture"), 1);
  EXPECT_EQ(count("OptionButton"), 8);
  EXPECT_EQ(count("StaffResumePage"), 0);
  sounds();
  pressKind("SettingsTabButton");
  frames(1);
  EXPECT_EQ(world().first<game::SettingsTabButton>()->xscale, 1) << "no growth while settings are shown";
  releaseKind("SettingsTabButton");
  // Longer than the 3 frames by which a delayed button acts, so a late reaction would be heard
  // here too.
  frames(4);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(count("OptionButton"), 8);

  // Leaving the settings has to take down their picture, page and buttons, and put the settings
  // tab back to its unselected image.
  selectTab(kFranchise);
  EXPECT_EQ(count("SettingsPicture") + count("OptionButton") + count("SettingsPage"), 0);
  EXPECT_EQ(world().first<game::SettingsTabButton>()->image, 0);
}

TEST_F(InfoBookTest, EachPagedTabRunsFromItsFirstToItsLastPage) {
  struct Case {
    int tab;
    int pages;
  };
  openBook();
  for (const Case c : {Case{kMenus, 32}, Case{kFranchise, 20}, Case{kStaff, 20}}) {
    SCOPED_TRACE(c.tab);
    // The book opens on the menus, and the selected tab ignores a press, so the first case needs
    // no switch.
    if (c.tab != kMenus) selectTab(c.tab);
    frames(1);
    EXPECT_EQ(counter(), "1/" + std::to_string(c.pages));
    EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Previous), 0);
    // Starting from page 1, one turn fewer than the number of pages reaches the last: 31 turns for
    // 32 pages, which leaves homebutton at 4 * 31 = 124.
    for (int p = 1; p < c.pages; ++p) turn(game::PageTurnButton::Turn::Next);
    EXPECT_EQ(state().homebutton, 4 * (c.pages - 1));
    EXPECT_EQ(counter(), std::to_string(c.pages) + "/" + std::to_string(c.pages));
    EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Next), 0);
    EXPECT_EQ(pageTurns(game::PageTurnButton::Turn::Previous), 1);
    EXPECT_EQ(sprites("spr_prevnext_pan").size(), 3u) << "both plates, and the button on one";
    // Going back from the last page proves that its Previous button works; with 32 pages
    // homebutton falls from 124 to 120.
    turn(game::PageTurnButton::Turn::Previous);
    EXPECT_EQ(state().homebutton, 4 * (c.pages - 2));
  }
}

TEST_F(InfoBookTest, BothTurnButtonsReleasedTogetherMoveOnePage) {
  openBook();
  // On the second page both buttons are up, Previous at index 0 and Next at index 1. homebutton is
  // 4 at this point.
  turn(game::PageTurnButton::Turn::Next);
  ASSERT_EQ(count("PageTurnButton"), 2);
  // Next first, previous a frame later: the first to act removes both.
  pressKind("PageTurnButton", 1);
  frames(1);
  releaseKind("PageTurnButton", 1);
  pressKind("PageTurnButton", 0);
  frames(1);
  releaseKind("PageTurnButton", 0);
  // Enough frames for both delayed actions to have run. One step forward from 4 gives 8, which is
  // page 8 / 4 + 1 = 3; had Previous acted as well, the counter would be back at 2.
  frames(6);
  EXPECT_EQ(state().homebutton, 8);
  EXPECT_EQ(counter(), "3/32");
}

TEST_F(InfoBookTest, OnlyTheCloseButtonSaves) {
  openBook();
  turn(game::PageTurnButton::Turn::Next);
  selectTab(kFranchise);
  selectTab(kSettings);
  clickOption(Option::English);
  clickOption(Option::Music);
  selectTab(kStaff);
  turn(game::PageTurnButton::Turn::Next);
  // The slot was removed in SetUp and the periodic save is stopped, so a file here could only come
  // from one of the steps above.
  EXPECT_FALSE(std::filesystem::exists(slot())) << "switching, paging and settings do not save";

  pressKind("BookCloseButton");
  frames(1);
  EXPECT_NEAR(world().first<game::BookCloseButton>()->xscale, 1.1, 1e-9);
  releaseKind("BookCloseButton");
  // Counted from the release itself, the button acts in the fourth frame. Where clickKind is used,
  // 3 more frames reach the same point, as it runs the frame of the release itself.
  frames(3);
  EXPECT_EQ(count("InfoBook"), 1) << "the close button acts 3 frames after its release";
  EXPECT_FALSE(std::filesystem::exists(slot()));
  frames(1);
  EXPECT_EQ(count("InfoBook") + count("PanelBackdrop") + count("BookCloseButton") + count("SettingsTabButton") +
                count("StaffResumePage") + count("PageTurnButton"),
            0);
  EXPECT_EQ(state().backpanonoff, 0);
  // Closing puts the selection back to the menus, although the staff tab was the one shown.
  EXPECT_EQ(state().menu02tap, kMenus);
  EXPECT_TRUE(std::filesystem::exists(slot()));
}

TEST_F(InfoBookTest, MusicAndSoundEffectSwitches) {
  // Both rounds begin with the music on, because the first one switches it off and on again. Only
  // the effects setting differs.
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    state().soundeffecton = effects;
    openBook();
    selectTab(kSettings);
    sounds();
    clickKind("OptionButton", optionIndex(Option::Music));
    // Two frames are one short of the delay, which pins the switch to the exact frame that
    // follows.
    frames(2);
    EXPECT_EQ(state().soundbgmon, 1) << "the switch waits 3 frames after the release";
    frames(1);
    EXPECT_EQ(state().soundbgmon, 0);
    EXPECT_FALSE(game->audio().isPlaying("bgm00")) << "the music ends within the frame";
    auto heard = sounds();
    EXPECT_EQ(has(heard, "e_change play"), effects);
    EXPECT_TRUE(has(heard, "bgm00 stop"));
    frames(1);
    // Music shows image 3 when off and 2 when on; sound effects show 5 when off and 4 when on.
    EXPECT_EQ(option(Option::Music)->image, 3);
    ASSERT_TRUE(text(state().ui(game::UiText::MusicOff)));

    clickOption(Option::Music);
    heard = sounds();
    EXPECT_EQ(has(heard, "e_change play"), effects) << "heard both ways";
    EXPECT_TRUE(has(heard, "bgm00 loop")) << "the music starts again";
    EXPECT_TRUE(game->audio().isPlaying("bgm00"));
    frames(1);
    EXPECT_EQ(option(Option::Music)->image, 2);

    // This flips whatever the round began with: with effects on it ends at image 5 and no sound,
    // with effects off at image 4 and one sound.
    clickOption(Option::SoundEffects);
    EXPECT_EQ(state().soundeffecton, !effects);
    heard = sounds();
    // Turning effects on plays the switch sound once; turning them off is silent.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "e_change play"), effects ? 0 : 1);
    EXPECT_FALSE(has(heard, "e_change stop"));
    frames(1);
    EXPECT_EQ(option(Option::SoundEffects)->image, effects ? 5 : 4);
    EXPECT_TRUE(text(state().ui(effects ? game::UiText::EffectsOff : game::UiText::EffectsOn)));
    // The book has to be closed again, since the next round starts by opening it.
    clickKind("BookCloseButton");
    frames(3);
  }
}

TEST_F(InfoBookTest, TheLanguageAlreadyChosenIgnoresAPressAndASwitchReachesEveryLabel) {
  openBook();
  selectTab(kSettings);
  // Copied before any switch, so that it can be looked for after changing to English and compared
  // after changing back.
  const std::string korean = state().ui(game::UiText::MenusTab);
  sounds();
  pressKind("OptionButton", optionIndex(Option::Korean));
  frames(1);
  EXPECT_EQ(option(Option::Korean)->xscale, 1) << "no growth";
  releaseKind("OptionButton", optionIndex(Option::Korean));
  // Five frames go past the delay of 3, so a switch that was merely late would show up.
  frames(5);
  EXPECT_TRUE(sounds().empty()) << "no sound, also 3 frames later";
  EXPECT_EQ(state().languagepick, 0);
  EXPECT_EQ(state().ui(game::UiText::MenusTab), korean);

  pressKind("OptionButton", optionIndex(Option::English));
  frames(1);
  EXPECT_NEAR(option(Option::English)->xscale, 1.1, 1e-9);
  releaseKind("OptionButton", optionIndex(Option::English));
  frames(3);
  EXPECT_EQ(state().languagepick, 0) << "the switch waits 3 frames after the release";
  frames(1);
  EXPECT_EQ(state().languagepick, 1);
  EXPECT_TRUE(has(sounds(), "e_change play"));
  for (const char* label : {"Menu", "Franchise", "Resume", "Setting", "BGM : ON", "English", "Play intro"})
    EXPECT_TRUE(text(label)) << label << " drawn in the frame of the switch";
  // Full opacity marks the language in use. The other language is drawn at 0.5, as are the buttons
  // that can do nothing for now, Ranking and Play ending.
  EXPECT_EQ(text("English")->alpha, 1);
  EXPECT_EQ(text(korean), std::nullopt);
  EXPECT_EQ(option(Option::English)->image, 8);
  EXPECT_EQ(option(Option::Korean)->image, 7);
  EXPECT_EQ(text("한국어")->alpha, 0.5);
  EXPECT_EQ(text("Ranking")->alpha, 0.5);
  EXPECT_EQ(text("Play ending")->alpha, 0.5);

  clickOption(Option::English, 5);
  EXPECT_TRUE(sounds().empty());
  clickOption(Option::Korean);
  EXPECT_EQ(state().ui(game::UiText::MenusTab), korean);
  selectTab(kMenus);
  frames(1);
  // The names of the menus come from tables in the chosen language, so finding one drawn shows
  // that the page works after switching there and back.
  EXPECT_TRUE(text(state().chickenmenu[1]));
}

TEST_F(InfoBookTest, RankingStatsAndPlayEndingBeforeTheEndingDoNothing) {
  openBook();
  selectTab(kSettings);
  // A copy, not a reference, so the later comparison is with the values from before the presses.
  const game::GameState before = state();
  sounds();
  for (Option o : {Option::Ranking, Option::Stats, Option::PlayEnding}) {
    pressKind("OptionButton", optionIndex(o));
    frames(1);
    EXPECT_EQ(option(o)->xscale, 1);
    releaseKind("OptionButton", optionIndex(o));
    frames(4);
  }
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(count("OptionButton"), 8);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(state().soundbgmon, before.soundbgmon);
  EXPECT_EQ(state().menu02tap, kSettings);
}

// The buttons that can do nothing look it: a padlock on each, and on no switch that is
// merely off or language not chosen.
TEST_F(InfoBookTest, OnlyTheButtonsThatCanDoNothingCarryAPadlock) {
  openBook();
  selectTab(kSettings);
  // The second case has music and effects off and the other language, and still expects the same
  // three locks. The third reaches the ending, which takes the lock off Play ending alone.
  struct Case {
    double ending, music, effects, language;
    std::set<Option> locked;
  } cases[] = {
      {0, 1, 1, 0, {Option::Ranking, Option::Stats, Option::PlayEnding}},
      {0, 0, 0, 1, {Option::Ranking, Option::Stats, Option::PlayEnding}},
      {1, 0, 1, 0, {Option::Ranking, Option::Stats}},
  };
  for (const auto& c : cases) {
    state().ending = c.ending;
    state().soundbgmon = c.music;
    state().soundeffecton = c.effects;
    state().languagepick = c.language;
    // The values are set directly and not through the buttons, so one frame has to be drawn before
    // the locks are read.
    frames(1);
    std::set<Option> locked;
    // A lock belongs to the button whose centre is less than 95 away across and 38 up or down, and
    // lies to the left of the lock.
    for (const auto& lock : sprites("spr_option_lock")) {
      // The padlock sits on its button's upper right corner.
      for (auto* b : world().all<OptionButton>())
        if (std::abs(lock.x - b->x) < 95 && std::abs(lock.y - b->y) < 38 && lock.x > b->x) locked.insert(b->option);
    }
    EXPECT_EQ(locked, c.locked) << "ending " << c.ending << ", music " << c.music << ", language " << c.language;
  }
}

TEST_F(InfoBookTest, PlayIntroAndPlayEndingLeaveAtTheReleaseWithoutSaving) {
  struct Case {
    Option option;
    const char* room;
  };
  for (const Case c : {Case{Option::PlayIntro, game::kIntroRoom}, Case{Option::PlayEnding, game::kEndingRoom}}) {
    SCOPED_TRACE(c.room);
    state().ending = 1;
    openBook();
    selectTab(kSettings);
    world().first<game::AdService>()->visible = false;  // a set-up request waiting
    sounds();
    pressKind("OptionButton", optionIndex(c.option));
    frames(1);
    releaseKind("OptionButton", optionIndex(c.option));
    frames(1);  // acts at the release; the room changes at the frame's end
    EXPECT_EQ(room(), c.room);
    EXPECT_TRUE(has(sounds(), "e_change play"));
    EXPECT_EQ(state().menu02tap, kMenus);
    EXPECT_EQ(state().backpanonoff, 1) << "the story screen holds the main screen covered";
    EXPECT_EQ(count("InfoBook") + count("OptionButton") + count("PanelBackdrop"), 0);
    // Asked for again after the room has changed, so the check is made on the element that is
    // present there.
    auto* ads = world().first<game::AdService>();
    ASSERT_NE(ads, nullptr) << "the ad service goes along";
    EXPECT_TRUE(ads->visible);
    EXPECT_FALSE(std::filesystem::exists(slot()));
    // The story screens were entered from an open book, so the second case needs the shop back
    // before it can open the book again.
    world().gotoRoom(game::kMainRoom);
    frames(2);
  }
}

TEST_F(InfoBookTest, PagesOfBoughtAndUnboughtItems) {
  // firstItem is the number of the first entry on the tab: menus count from 1, staff from 201 and
  // franchise branches from 301. placeholder is the image of spr_expanding shown for an entry not
  // bought.
  struct Case {
    int tab;
    int firstItem;
    const char* picture;
    int placeholder;
  };
  openBook();
  for (const Case c :
       {Case{kMenus, 1, "spr_chicken", 1}, Case{kFranchise, 301, "spr_chain", 0}, Case{kStaff, 201, "spr_mob", 2}}) {
    SCOPED_TRACE(c.picture);
    if (c.tab != kMenus) selectTab(c.tab);
    turn(game::PageTurnButton::Turn::Next);  // the second item, not yet bought
    // The second page shows the second item, so 301 becomes 302. Pictures are numbered from 0
    // within their sprite, which makes its image 1.
    const int item = c.firstItem + 1, index = 1;
    ASSERT_EQ(state().meunlevel[item], 0);
    EXPECT_TRUE(sprites(c.picture).empty());
    ASSERT_EQ(sprites("spr_expanding").size(), 1u);
    EXPECT_EQ(sprites("spr_expanding")[0].image, c.placeholder);
    EXPECT_DOUBLE_EQ(sprites("spr_expanding")[0].alpha, 0.2);
    EXPECT_TRUE(text(state().chickenmenu[item])) << "the name always shows";

    // Raising the level in the state is enough: the open page reads it when it draws, so the
    // picture replaces the placeholder in the next frame without a page turn.
    state().meunlevel[item] = 1;
    frames(1);
    ASSERT_EQ(sprites(c.picture).size(), 1u);
    EXPECT_EQ(sprites(c.picture)[0].image, index);
    EXPECT_TRUE(sprites("spr_expanding").empty());
  }
}

TEST_F(InfoBookTest, TheMenuCatalogueShowsRatingDescriptionAndShine) {
  // Set before the book opens, so that the first page shows a bought menu and the second, left
  // alone, one that is not.
  state().meunlevel[1] = 1;
  openBook();
  const std::string rating = state().ui(game::UiText::RatingLabel) + " " + state().flavor[1];
  EXPECT_TRUE(text(rating));
  EXPECT_TRUE(text(state().flavordes[1]));
  ASSERT_EQ(sprites("spr_bingbing").size(), 1u);
  const double angle = sprites("spr_bingbing")[0].angle;
  frames(1);
  EXPECT_DOUBLE_EQ(sprites("spr_bingbing")[0].angle, angle + 1);

  turn(game::PageTurnButton::Turn::Next);  // menu 2, not bought
  EXPECT_TRUE(sprites("spr_bingbing").empty());
  EXPECT_FALSE(text(state().flavordes[2]));
  EXPECT_TRUE(text(state().ui(game::UiText::RatingLabel) + " " + state().flavor[2])) << "the rating always shows";
  // Read from the page itself, because no shine is drawn for a menu not bought and there is no
  // sprite to take the angle from.
  const double resting = world().first<game::MenuCataloguePage>()->shineAngle;
  frames(10);
  EXPECT_EQ(world().first<game::MenuCataloguePage>()->shineAngle, resting) << "the shine rests";
  turn(game::PageTurnButton::Turn::Previous);
  // The angle grows by 1 a frame while the shine is drawn. Only the few frames after the page came
  // back may count, so it has to stand above the resting angle by less than 6; the 10 frames of
  // waiting would take it past that.
  EXPECT_GT(sprites("spr_bingbing")[0].angle, resting) << "and goes on from where it stood";
  EXPECT_LT(sprites("spr_bingbing")[0].angle, resting + 6);

  // A name of more than 12 characters stands 17 pixels higher.
  state().chickenmenu[1] = "abcdefghijkl";
  frames(1);
  const double shortY = text("abcdefghijkl")->y;
  // The first name has exactly 12 characters and stays at the usual height. This one has 13 Korean
  // syllables and is the shortest length that moves up.
  state().chickenmenu[1] = "치킨치킨치킨치킨치킨치킨치";
  frames(1);
  EXPECT_DOUBLE_EQ(text("치킨치킨치킨치킨치킨치킨치")->y, shortY - 17);
}

TEST_F(InfoBookTest, TheStaffResumeHasThreeEntries) {
  state().meunlevel[203] = 1;
  openBook();
  selectTab(kStaff);
  // Two turns from the first entry, 201, lead to 203, whose texts are at index 3 in the motive,
  // specialty and reason tables.
  turn(game::PageTurnButton::Turn::Next);
  turn(game::PageTurnButton::Turn::Next);
  const auto& s = state();
  const std::string resume = "▶" + s.ui(game::UiText::ReasonForApplying) + ": " + s.motive[3] + "#▶" +
                             s.ui(game::UiText::Specialty) + ": " + s.specialty[3] + "#▶" +
                             s.ui(game::UiText::ReasonForLeaving) + ": " + s.reason[3];
  const auto drawn = text(resume);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->halign, rt::HAlign::Left);
  // Each '#' breaks the line, so two of them make three lines. The count also shows that none of
  // the texts put in brings a break of its own.
  EXPECT_EQ(std::count(resume.begin(), resume.end(), '#'), 2) << "three lines in Korean";
  EXPECT_TRUE(text(s.chickenmenu[203]));
}

TEST_F(InfoBookTest, ANewGameShowsItsFirstBranchAsCurrent) {
  openBook();
  selectTab(kFranchise);
  frames(2);
  // The branch in use has a plate that says so and no button to choose it.
  EXPECT_EQ(count("MapSelectButton"), 0);
  EXPECT_EQ(sprites("spri_mapbtn_pan").size(), 1u);
  EXPECT_TRUE(text(state().ui(game::UiText::CurrentBranch)));
  turn(game::PageTurnButton::Turn::Next);
  EXPECT_EQ(count("MapSelectButton"), 0) << "an unopened branch has neither plate nor button";
  EXPECT_TRUE(sprites("spri_mapbtn_pan").empty());
}

TEST_F(InfoBookTest, ChoosingABranchChangesTheMapSoundsOnceAndShakesTheView) {
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    state().soundeffecton = effects;
    // The first round leaves map at 2, so it is put back for the second; otherwise branch 303
    // would already be current and offer no button.
    state().map = 0;
    // Branches count from 301 and maps from 0, so choosing 303 has to give map 2. Branch 302 stays
    // closed, which leaves a page without a button between the two.
    state().meunlevel[303] = 1;
    openBook();
    selectTab(kFranchise);
    turn(game::PageTurnButton::Turn::Next);
    EXPECT_EQ(count("MapSelectButton"), 0) << "branch 302 is not opened";
    turn(game::PageTurnButton::Turn::Next);
    ASSERT_EQ(count("MapSelectButton"), 1);
    turn(game::PageTurnButton::Turn::Previous);
    EXPECT_EQ(count("MapSelectButton"), 0) << "a page turn takes the button";
    turn(game::PageTurnButton::Turn::Next);
    ASSERT_EQ(count("MapSelectButton"), 1);

    pressKind("MapSelectButton");
    frames(1);
    EXPECT_EQ(world().first<game::MapSelectButton>()->image, 1);
    // Forgets the sounds of paging and of the press, so that the count below covers the release
    // alone.
    sounds();
    releaseKind("MapSelectButton");
    frames(1);  // acts at the release
    EXPECT_EQ(state().map, 2);
    EXPECT_EQ(world().first<game::MainMap>()->image, 2);
    EXPECT_EQ(state().mapposition, 2) << "the map has taken the signal";
    const auto heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "e_map play"), effects ? 1 : 0);
    EXPECT_EQ(count("ScreenShake"), 1);
    // f: frames run since the one of the release.
    for (int f = 0; f < game::ScreenShake::kFrames; ++f) {
      EXPECT_GE(world().viewX, 97);
      EXPECT_LE(world().viewX, 107);
      EXPECT_GE(world().viewY, -5);
      EXPECT_LE(world().viewY, 5);
      EXPECT_EQ(count("MapSelectButton"), f < 3 ? 1 : 0) << "the button goes 3 frames after the release";
      frames(1);
    }
    EXPECT_EQ(count("ScreenShake"), 0);
    // The shake has to leave the view exactly where it stood, or the shop would stay shifted after
    // it.
    EXPECT_EQ(world().viewX, 102);
    EXPECT_EQ(world().viewY, 0);
    frames(3);
    EXPECT_EQ(count("MapSelectButton"), 0) << "the chosen branch shows its plate only";
    EXPECT_EQ(sprites("spri_mapbtn_pan").size(), 1u);
    EXPECT_TRUE(sounds().empty()) << "the sound plays once per choice";

    // Made by hand to see which image a new rider takes while map is 2, and destroyed at once so
    // that it does not ride on into the next round.
    auto& rider = world().create<game::DeliveryScooter>(0, 0, 1);
    EXPECT_EQ(rider.image, 4) << "riders created afterwards wear the new branch";
    rider.destroy();
    clickKind("BookCloseButton");
    frames(3);
  }
}

TEST_F(InfoBookTest, ARestartBringsBackWhatWasChosen) {
  // An unopened branch has no button, so 302 is opened first. Choosing it gives map 1.
  state().meunlevel[302] = 1;
  openBook();
  selectTab(kSettings);
  clickOption(Option::English);
  // Music and effects are on in a new game, so one click on each turns it off; both are expected
  // to be 0 after the restart.
  clickOption(Option::Music);
  clickOption(Option::SoundEffects);
  selectTab(kFranchise);
  turn(game::PageTurnButton::Turn::Next);
  clickKind("MapSelectButton");
  frames(12);
  // This is the step that writes the save; the choices made above are in the state alone until
  // then.
  clickKind("BookCloseButton");
  frames(3);

  game->restart();
  throughStartScreen();
  frames(2);
  EXPECT_EQ(state().languagepick, 1);
  // The label is checked as well as languagepick, because the text tables have to be built again
  // in the chosen language after loading.
  EXPECT_EQ(state().ui(game::UiText::MenusTab), "Menu");
  EXPECT_EQ(state().soundbgmon, 0);
  EXPECT_FALSE(game->audio().isPlaying("bgm00"));
  EXPECT_EQ(state().soundeffecton, 0);
  EXPECT_EQ(state().map, 1);
  EXPECT_EQ(world().first<game::MainMap>()->image, 1);
  EXPECT_EQ(state().backpanonoff, 0);
  openBook();
  EXPECT_TRUE(text("Menu"));
}

TEST_F(InfoBookTest, ABookSavedOpenComesBackOpenAndWorking) {
  openBook();
  selectTab(kSettings);
  ASSERT_TRUE(game::saveGame(world()));  // as the periodic save may, with the book open
  game->restart();
  throughStartScreen();
  frames(2);
  ASSERT_EQ(count("InfoBook"), 1);
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_EQ(count("OptionButton"), 8);
  // The room-changing buttons still act at the release itself.
  pressKind("OptionButton", optionIndex(Option::PlayIntro));
  frames(1);
  releaseKind("OptionButton", optionIndex(Option::PlayIntro));
  frames(1);
  EXPECT_EQ(room(), game::kIntroRoom);

  // Leaving for the intro did not save, so this restart loads the same slot again and the book is
  // open on the settings once more.
  game->restart();
  throughStartScreen();
  frames(2);
  // From the restored settings, the remaining parts are tried in turn: a tab, a page turn and the
  // close button, which has to clear backpanonoff as usual.
  selectTab(kStaff);
  turn(game::PageTurnButton::Turn::Next);
  clickKind("BookCloseButton");
  frames(3);
  EXPECT_EQ(count("InfoBook"), 0);
  EXPECT_EQ(state().backpanonoff, 0);
}

}  // namespace

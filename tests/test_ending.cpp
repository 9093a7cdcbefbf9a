// The ending: the trigger on the last cap, the congratulation and its OK, the scene's
// timeline, typing, overlay and music, the return to the shop, and saves around it.
#include <algorithm>

#include "GameFixture.h"
#include "core/Catalogue.h"
#include "core/SaveGame.h"
#include "screens/infobook/OptionButton.h"
#include "text/TextTables.h"

using testing_support::GameFixture;

namespace {

// Plays the ending from the last purchase through the congratulation and the scene back to the
// shop, on the real frame loop. The helpers build on one another: toScene() goes through
// toCongratulation(), which goes through toLastPurchase() and buyLastLevel(), so a test can start
// at any stage. Checks read the shared game state, the draws of the last frame, the audio record
// and the save slot. Tests that loop over cases call freshGame() between them, because both the
// state and the saved slot would otherwise carry over.
class EndingTest : public GameFixture {
 protected:
  // Every item at its cap but menu 1, one level short, with its buy button up on the
  // open menu page.
  void toLastPurchase() {
    toMainRoom();
    game::forEachItem([&](game::ItemId id) { state().meunlevel[id] = game::capOf(state(), id); });
    // Must come after the loop that fills every item to its cap. Level 29 is one short, so a
    // single purchase completes the condition.
    state().meunlevel[1] = 29;
    // Enough for the purchase, so that the buy button is not held back by the price.
    state().goldinhave = 100000;
    frames(30);
    // A failed ASSERT in a helper ends only that helper and the calling test goes on, so later
    // failures may just follow from this one.
    ASSERT_EQ(count("EndingPanel"), 0) << "one item below its cap holds the ending back";
    // The way a player takes: the hub, then a category, then its page with the buy button. The
    // frames after each click give the next screen time to appear.
    clickKind("HubButton");
    frames(3);
    clickKind("CategoryButton");
    frames(4);
    ASSERT_EQ(count("BuyButton"), 1);
  }
  void buyLastLevel() {
    clickKind("BuyButton");
    frames(3);  // the purchase
    frames(2);  // the condition is seen, then the trigger acts
  }
  void toCongratulation() {
    toLastPurchase();
    buyLastLevel();
    ASSERT_EQ(count("EndingPanel"), 1);
  }
  void toScene() {
    toCongratulation();
    clickKind("EndingOkButton");
    ASSERT_EQ(room(), game::kEndingRoom);
  }
  // Searches the events recorded since the last takeEvents(), so clear the record just before the
  // action under test or an older sound may match.
  bool played(const std::string& sound, const std::string& event) {
    const auto& ev = game->audio().events();
    return std::any_of(ev.begin(), ev.end(), [&](const auto& e) { return e.sound == sound && e.event == event; });
  }
  // The texts and the pictures of the scene drawn in the last frame.
  std::vector<rt::TextDraw> texts() {
    std::vector<rt::TextDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) out.push_back(*t);
    return out;
  }
  // The overlay uses the same sprite as the pictures and is drawn after them, so it comes second
  // in the list while it shows.
  std::vector<rt::SpriteDraw> scenePictures() {
    std::vector<rt::SpriteDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* s = std::get_if<rt::SpriteDraw>(&e); s && s->sprite == "spr_ending_scene") out.push_back(*s);
    return out;
  }
  // A new game on an empty save folder, for the next case of a table.
  void freshGame() {
    // The old game goes first, so that it no longer exists when its save folder is emptied and the
    // new one boots from it.
    game.reset();
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    boot();
  }
  void useLanguage(double language) {
    state().languagepick = language;
    // Setting the language alone does not change texts already in the tables, so they are built
    // again.
    game::buildTextTables(state(), language);
  }
};

TEST_F(EndingTest, TheLastCapOnAnOpenPageBringsTheCongratulationOverTheBackdrop) {
  toLastPurchase();
  // Drops the sounds of the way here, so that e_ending can only come from the purchase.
  game->audio().takeEvents();
  buyLastLevel();
  EXPECT_EQ(state().ending, 1);
  EXPECT_EQ(count("EndingPanel"), 1);
  EXPECT_EQ(count("EndingOkButton"), 1);
  // Everything belonging to the open purchase page must be gone, or its buttons would lie under
  // the congratulation.
  for (const char* kind : {"PurchasePage", "PurchaseList", "PageCloseButton", "BackToHubButton", "PageTurnButton"})
    EXPECT_EQ(count(kind), 0) << kind;
  EXPECT_EQ(count("PanelBackdrop"), 1) << "the shop stays dimmed behind the congratulation";
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_TRUE(played("e_ending", "play"));
  const auto words = texts();
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const rt::TextDraw& t) {
    return t.text == state().ui(game::UiText::Congratulation) && t.color == rt::kWhite &&
           t.halign == rt::HAlign::Center;
  }));
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const rt::TextDraw& t) { return t.text == "확인"; }));
}

TEST_F(EndingTest, WithSoundEffectsOffTheCongratulationAndItsOkAreSilent) {
  toLastPurchase();
  // Set only after the page is open, so the clicks that lead there still sound. Clearing the
  // record next keeps them out of the checks.
  state().soundeffecton = 0;
  game->audio().takeEvents();
  buyLastLevel();
  clickKind("EndingOkButton");
  EXPECT_FALSE(played("e_ending", "play"));
  EXPECT_FALSE(played("e_mbtn", "play"));
}

TEST_F(EndingTest, OkPressedAndMovedAwayDoesNothingAndOnReleaseLeadsIntoTheScene) {
  toCongratulation();
  // The pointer is used only while the panel is up; the second press below leads to the room
  // change that removes the button.
  auto* ok = world().byKind("EndingOkButton").front();
  pressKind("EndingOkButton");
  frames(1);
  EXPECT_EQ(ok->image, 1);
  // Image 1 is the pressed look. Moving off the button must drop it even though the pointer is
  // still down.
  world().pointerMove(-1000, -1000);
  frames(1);
  EXPECT_EQ(ok->image, 0);
  world().pointerUp(-1000, -1000);
  // Ten frames are far more than the button needs to act, so staying in the shop shows that the
  // press was cancelled and not just delayed.
  frames(10);
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(count("EndingPanel"), 1);

  game->audio().takeEvents();
  pressKind("EndingOkButton");
  frames(1);
  releaseKind("EndingOkButton");
  frames(1);  // acts on the release itself: the room changes at the end of this frame
  EXPECT_EQ(room(), game::kEndingRoom);
  EXPECT_EQ(count("EndingPanel"), 0);
  EXPECT_EQ(count("EndingOkButton"), 0);
  EXPECT_TRUE(played("e_mbtn", "play"));
  // That frame still shows the congratulation over the shop, never the shop without it.
  const auto& shown = game->canvas().lastFrame();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& e) {
    const auto* s = std::get_if<rt::SpriteDraw>(&e);
    return s && s->sprite == "spr_ending_panel";
  }));
}

TEST_F(EndingTest, TheMonologueIsTypedOneCharacterAFrameWithLineBreaksAsTheyAreRevealed) {
  struct Case {
    double language;
    int length;
  };
  // The lengths are in characters, not bytes, and fix how many frames the typing takes: 132 for
  // language 0 and 260 for language 1.
  for (const Case c : {Case{0, 132}, Case{1, 260}}) {
    SCOPED_TRACE(c.language);
    toMainRoom();
    useLanguage(c.language);
    // Marks the ending as already had, since this test enters the scene directly and not through
    // the congratulation.
    state().ending = 1;
    world().gotoRoom(game::kEndingRoom);
    frames(1);
    const std::string& monologue = state().ui(game::UiText::EndingMonologue);
    ASSERT_EQ(rt::characterCount(monologue), c.length);
    // '#' marks a line break in the text. The piece runs up to and including the first one, so its
    // character count is also the frame on which the break appears.
    const std::string firstBreak = monologue.substr(0, monologue.find('#') + 1);
    const int breakAt = rt::characterCount(firstBreak);
    auto typed = [&] { return texts().at(0).text; };
    int frame = 0;  // the scene is created at the end of the frame that changed the room
    // Takes frame numbers counted from the start of the scene and runs just the difference, so the
    // calls below must go upwards.
    auto runTo = [&](int n) {
      frames(n - frame);
      frame = n;
    };
    runTo(1);
    EXPECT_EQ(typed(), rt::firstCharacters(monologue, 1));
    // One frame before the break is typed, no '#' may show yet. A text laid out in full beforehand
    // would fail here.
    runTo(breakAt - 1);
    EXPECT_EQ(typed().find('#'), std::string::npos);
    runTo(breakAt);
    EXPECT_EQ(typed(), firstBreak) << "the break shows on the frame it is revealed";
    runTo(c.length);
    EXPECT_EQ(typed(), monologue);
    // Frame 300 is past the end of both texts, at 132 and 260, and before the picture changes at
    // 340.
    runTo(300);
    EXPECT_EQ(typed(), monologue) << "the whole text stands for the rest of the picture";
    EXPECT_EQ(texts().at(0).halign, rt::HAlign::Left);
    freshGame();
  }
}

TEST_F(EndingTest, ThePicturesFollowTheTimelineAndTheOverlayClearsIn125Frames) {
  toScene();
  std::vector<std::pair<int, int>> changes;  // scene frame, picture
  // No picture has the number -1, so the first one drawn is recorded as a change too.
  int shown = -1, frame = 0;
  std::map<int, double> overlayAt;  // frames after picture 1 began, opacity drawn
  int secondAt = -1;
  // The limit of 800 lets a scene that does not end fail the checks below instead of looping
  // forever.
  while (room() == game::kEndingRoom && frame < 800) {
    frames(1);
    ++frame;
    // The frame that leaves the scene is counted but not inspected, so the 740 below is the frame
    // of the return and 739 is the last one examined.
    if (room() != game::kEndingRoom) break;
    const auto pictures = scenePictures();
    ASSERT_FALSE(pictures.empty());
    if (pictures[0].image != shown) changes.emplace_back(frame, shown = pictures[0].image);
    if (shown == 1) {
      if (secondAt < 0) secondAt = frame;
      ASSERT_EQ(pictures.size(), 2u);
      EXPECT_EQ(pictures[1].image, 3);
      // Stored by frames since picture 1 appeared, so the first entry has the key 0.
      overlayAt[frame - secondAt] = pictures[1].alpha;
    }
    EXPECT_EQ(state().backpanonoff, 1);
  }
  // Picture 0 stands for frames 1 to 339, picture 1 for 340 to 539 and picture 2 for 540 to 739.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {340, 1}, {540, 2}}));
  EXPECT_EQ(frame, 740);
  EXPECT_DOUBLE_EQ(overlayAt[0], 1);
  // The opacity falls by 1/125 = 0.008 a frame: after 124 steps 1 - 0.992 = 0.008 is left, and the
  // next step reaches 0. Key 199 is the last frame of picture 1, since 340 + 199 = 539.
  EXPECT_NEAR(overlayAt[124], 0.008, 1e-9);
  EXPECT_EQ(overlayAt[125], 0);
  EXPECT_EQ(overlayAt[199], 0) << "and stays clear";
}

TEST_F(EndingTest, TheLastPictureShowsTheClosingLineAndTheEnd) {
  toScene();
  // Frame 600 lies within the last picture, which runs from 540 to 739.
  frames(600);
  const auto words = texts();
  // Exactly two texts also means that the monologue is no longer drawn.
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, state().ui(game::UiText::EndingClosingLine));
  EXPECT_EQ(words[0].halign, rt::HAlign::Left);
  EXPECT_EQ(words[0].color, rt::kWhite);
  EXPECT_EQ(words[1].text, "The End");
  EXPECT_EQ(words[1].halign, rt::HAlign::Right);
  EXPECT_GT(words[1].y, words[0].y);
}

TEST_F(EndingTest, TheMusicIsHandedOverOnlyWhenItPlays) {
  for (const double music : {1.0, 0.0}) {
    SCOPED_TRACE(music);
    toCongratulation();
    state().soundbgmon = music;
    // One frame lets the controller apply the music setting before the record is cleared, so a
    // stop of bgm00 caused by the setting is not counted as part of the handover.
    frames(1);
    game->audio().takeEvents();
    clickKind("EndingOkButton");
    frames(5);
    EXPECT_EQ(game->audio().isPlaying("bgm02"), music == 1);
    EXPECT_FALSE(game->audio().isPlaying("bgm00"));
    // Together with the 5 frames above this makes 745, a little more than the 740 the scene lasts.
    frames(740);
    ASSERT_EQ(room(), game::kMainRoom);
    EXPECT_FALSE(game->audio().isPlaying("bgm02"));
    EXPECT_EQ(game->audio().isPlaying("bgm00"), music == 1);
    if (music == 1) {
      // Takes the events as a copy, so the neighbours of the stop can be examined. Nothing may
      // come between the stop of bgm02 and the loop of bgm00.
      const auto events = game->audio().takeEvents();
      const auto stop = std::find_if(events.begin(), events.end(),
                                     [](const auto& e) { return e.sound == "bgm02" && e.event == "stop"; });
      ASSERT_NE(stop, events.end());
      ASSERT_NE(stop + 1, events.end());
      EXPECT_EQ((stop + 1)->sound, "bgm00") << "the shop's music starts again from its beginning";
      EXPECT_EQ((stop + 1)->event, "loop");
    } else {
      // The record was last cleared before OK was clicked, so this covers the whole scene and the
      // return.
      EXPECT_FALSE(played("bgm00", "loop"));
      EXPECT_FALSE(played("bgm02", "loop"));
    }
    freshGame();
  }
}

TEST_F(EndingTest, TheReturnLeadsToAWorkingShopAndTheCongratulationNeverComesAgain) {
  toScene();
  const double purse = state().goldinhave;
  tapAt(300, 500);
  EXPECT_LE(state().goldinhave, purse + 2 * state().goldincome) << "a tap during the scene earns nothing";
  // A tap that the shop accepts leaves a TapMark, so none here means the press did not get
  // through.
  EXPECT_EQ(count("TapMark"), 0);
  frames(740);
  ASSERT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_EQ(count("PanelBackdrop"), 0);
  EXPECT_EQ(count("TopBar"), 1);
  EXPECT_EQ(state().ending, 1);
  const double before = state().goldinhave;
  world().pointerDown(300, 500);
  frames(1);
  // At least, not exactly: a passive payment may fall on the same frame as the tap.
  EXPECT_GE(state().goldinhave, before + state().goldincome) << "taps pay again";
  world().pointerUp(300, 500);
  frames(600);
  EXPECT_EQ(count("EndingPanel"), 0);
  // The test saves nothing by hand, so the ending flag has to reach the restarted game through the
  // game's own saving.
  game->restart();
  frames(210);
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().ending, 1);
  frames(30);
  EXPECT_EQ(count("EndingPanel"), 0) << "the trigger acts once in a game's life";
}

TEST_F(EndingTest, PlayEndingOnTheSettingsPageReplaysTheSceneTheSameWayEachTime) {
  toScene();
  // The first showing must be over before the replay, which starts from the settings page in the
  // shop.
  frames(745);
  ASSERT_EQ(room(), game::kMainRoom);
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    clickKind("InfoBookButton");
    frames(4);
    clickKind("SettingsTabButton");
    frames(2);
    const auto options = world().all<game::OptionButton>();
    const auto playEnding = std::find_if(options.begin(), options.end(),
                                         [](auto* b) { return b->option == game::OptionButton::Option::PlayEnding; });
    ASSERT_NE(playEnding, options.end());
    const auto slotBefore = game->storage().read(game->game().saveSlot);
    // The position in the list of option buttons serves as the index of the one to click, so both
    // must count the buttons in the same order.
    clickKind("OptionButton", static_cast<int>(playEnding - options.begin()));  // acts on the release
    ASSERT_EQ(room(), game::kEndingRoom);
    EXPECT_EQ(game->storage().read(game->game().saveSlot), slotBefore) << "nothing is saved on the way in";
    std::vector<std::string> seen;
    std::optional<std::string> slotBeforeReturn;
    for (int f = 0; f < 745; ++f) {
      // Read before every frame, so when the loop breaks it holds the slot as it was just before
      // the frame that went back to the shop. A save in that very frame would differ from it.
      slotBeforeReturn = game->storage().read(game->game().saveSlot);
      frames(1);
      if (room() != game::kEndingRoom) break;
      // Writes down each picture with its opacity and each text, frame by frame. Two runs are
      // equal only if typing, picture changes and fading keep the same timing.
      for (const auto& p : scenePictures()) seen.push_back(std::to_string(p.image) + "@" + std::to_string(p.alpha));
      for (const auto& t : texts()) seen.push_back(t.text);
    }
    ASSERT_EQ(room(), game::kMainRoom);
    EXPECT_EQ(game->storage().read(game->game().saveSlot), slotBeforeReturn) << "nor on the way out";
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(state().ending, 1);
    runs.push_back(seen);
    frames(10);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(EndingTest, ASaveFromBeforeTheEndingRestoredAfterItIsPlayable) {
  toLastPurchase();
  ASSERT_TRUE(game::saveGame(world()));
  // A copy of the slot from before the last purchase, put back later to play the part of an older
  // save.
  const auto before = game->storage().read(game->game().saveSlot);
  ASSERT_TRUE(before);
  buyLastLevel();
  clickKind("EndingOkButton");
  frames(745);
  ASSERT_EQ(room(), game::kMainRoom);
  // The periodic save may have caught the shop after the ending: put the older one back.
  ASSERT_TRUE(game->storage().write(game->game().saveSlot, *before));
  game->restart();
  frames(205);
  ASSERT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().ending, 0);
  EXPECT_EQ(state().meunlevel[1], 29);
  ASSERT_EQ(count("BuyButton"), 1) << "the page comes back as it was saved";
  // Buys straight away without going through the hub, because the restored game already has the
  // page open and the money it was saved with.
  buyLastLevel();
  EXPECT_EQ(count("EndingPanel"), 1) << "that game has not had its ending yet";
  clickKind("EndingOkButton");
  frames(745);
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().backpanonoff, 0);
}

TEST_F(EndingTest, AGameLeftOnTheCongratulationOrInTheSceneComesBackToTheCongratulation) {
  for (const bool inScene : {false, true}) {
    SCOPED_TRACE(inScene);
    toCongratulation();
    // Saves with the congratulation up, which both cases must come back to: the scene leaves this
    // save in place.
    ASSERT_TRUE(game::saveGame(world()));
    if (inScene) {
      clickKind("EndingOkButton");
      // Frame 400 falls within 340 to 539.
      frames(400);  // on the second picture
      EXPECT_FALSE(game::saveGame(world())) << "the scene is never saved: the slot keeps the shop";
    }
    game->restart();  // a kill
    frames(201);
    EXPECT_EQ(state().ending, 1);
    ASSERT_EQ(count("EndingPanel"), 1);
    EXPECT_EQ(count("EndingOkButton"), 1);
    frames(30);
    // The ending flag was saved as 1, so the trigger must stay quiet. A second panel would mean it
    // had fired on top of the restored one.
    EXPECT_EQ(count("EndingPanel"), 1) << "restored, not triggered again";
    clickKind("EndingOkButton");
    ASSERT_EQ(room(), game::kEndingRoom);
    // The restored panel has to lead on like the original one: into the scene with its music, then
    // back to a shop with no backdrop and taps free.
    EXPECT_TRUE(game->audio().isPlaying("bgm02"));
    frames(745);
    EXPECT_EQ(room(), game::kMainRoom);
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(count("PanelBackdrop"), 0);
    EXPECT_TRUE(game->audio().isPlaying("bgm00"));
    EXPECT_FALSE(game->audio().isPlaying("bgm02"));
    freshGame();
  }
}

}  // namespace

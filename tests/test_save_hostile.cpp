// A save file is outside input: a slot with a valid checksum but a value the game could
// never reach falls back to the backup and is kept aside, with the reason; and the game
// never writes a save it would refuse.
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "BoosterFixture.h"
#include "boosters/AdService.h"
#include "core/Catalogue.h"
#include "core/MotionBlur.h"
#include "core/SaveChecks.h"
#include "core/SaveGame.h"
#include "platform/headless/RecordingCanvas.h"
#include "screens/main/FlyingPiece.h"
#include "screens/main/MultiplierBadge.h"
#include "screens/main/TapMark.h"

using nlohmann::json;
using testing_support::BoosterFixture;

namespace {

// The tests share one path: goodShop() leaves a valid save text in good_, a test spoils a document
// made from it, and launchOn() starts the game with the spoilt text in the slot and good_ as the
// backup. The outcome is read from the purse, keptAside() and the text on stderr. Call goodShop()
// before launchOn(), or the backup is written as an empty file.
class HostileSaveTest : public BoosterFixture {
 protected:
  std::filesystem::path slot() { return saveDir / "savegame"; }
  // Binary mode, here and in writeFile(), keeps the bytes exactly as saved, so no line-end
  // translation can upset a checksum or a byte-for-byte comparison. A file that cannot be opened
  // reads as an empty string.
  std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
  // before a restart reads it.
  void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Tells kept files by ".unreadable-" in their name; each match adds 1 and each other file 0.
  // launchOn() empties the folder first, so after it the count is for that launch alone.
  int keptAside() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(saveDir))
      n += e.path().filename().string().find(".unreadable-") != std::string::npos;
    return n;
  }
  // A good shop in the backup (purse 111), and its save as a document to spoil.
  json goodShop() {
    for (int i = 0; i < 5; ++i) tapAt(300, 500);  // pieces and marks in flight
    // Set after the taps, so that whatever they paid is overwritten and 111 marks the backup in
    // the later checks.
    state().goldinhave = 111;
    // EXPECT and not ASSERT, because an ASSERT needs a function that returns nothing.
    EXPECT_TRUE(game::saveGame(world()));
    good_ = readFile(slot());
    return game::decodeSave(good_);
  }
  // Puts `text` in the slot, the good save in the backup, and starts again; what the game
  // said about the slot.
  std::string launchOn(const std::string& text) {
    // Files kept aside by the case before must go too, or keptAside() would count them again.
    for (const auto& f : std::filesystem::directory_iterator(saveDir)) std::filesystem::remove(f.path());
    writeFile(slot(), text);
    writeFile(saveDir / "savegame.bak", good_);
    // The capture covers the restart and the start screen, so a message printed during either is
    // returned. It must be ended by GetCapturedStderr() before another one begins.
    testing::internal::CaptureStderr();
    game->restart();
    throughStartScreen();
    return testing::internal::GetCapturedStderr();
  }
  // Gives a reference into `doc`, so a change made through it edits the document itself. It finds
  // the first element of the kind, and throws when there is none, so a case cannot pass by having
  // spoilt nothing. Adding to or erasing from the list can leave the reference dangling.
  static json& element(json& doc, const std::string& kind) {
    for (auto& e : doc["world"]["elements"])
      if (e["kind"] == kind) return e;
    throw std::runtime_error("no " + kind);
  }

  // The text of the save made by goodShop(), which launchOn() writes again as the backup on every
  // launch, however the world has changed since.
  std::string good_;
};

// One forged save: `change` edits a decoded document in place, and `reason` must appear somewhere
// in what the game prints on stderr.
struct Spoil {
  const char* what;
  std::function<void(json&)> change;
  const char* reason;  // a part of the message that names what is wrong
};

// Each case makes one change to a copy of the same good document. For example, goldinhave becomes
// -5, the document is signed and launched, the message must contain "goldinhave", and the purse
// must come back as the backup's 111.
TEST_F(HostileSaveTest, ASignedSaveWithAValueTheGameCannotReachFallsBackToTheBackup) {
  const json good = goodShop();
  const Spoil cases[] = {
      {"a blur turn of a billion degrees", [](json& d) { element(d, "MainCharacter")["own"]["blur_rotation"] = 1e9; },
       "blur_rotation"},
      {"a blur quality of 0", [](json& d) { d["state"]["nBlurQuality"] = 0; }, "nBlurQuality"},
      {"a crew member past the staff table", [](json& d) { element(d, "CrewMember")["own"]["k"] = 1e9; }, "k is"},
      {"a crew member number written as text", [](json& d) { element(d, "CrewMember")["own"]["k"] = "1"; },
       "bad value for k"},
      {"a negative level", [](json& d) { d["state"]["meunlevel"]["1"] = -1; }, "meunlevel[1]"},
      {"a level above its cap", [](json& d) { d["state"]["meunlevel"]["201"] = 6; }, "meunlevel[201]"},
      {"half a level", [](json& d) { d["state"]["meunlevel"]["2"] = 1.5; }, "meunlevel[2]"},
      {"branch 301 below its first level", [](json& d) { d["state"]["meunlevel"]["301"] = 0; }, "meunlevel[301]"},
      {"a price below the starting price", [](json& d) { d["state"]["menumoney"]["1"] = 1; }, "menumoney[1]"},
      {"a negative purse", [](json& d) { d["state"]["goldinhave"] = -5; }, "goldinhave"},
      {"half a coin in the purse", [](json& d) { d["state"]["goldinhave"] = 0.5; }, "goldinhave is 0.5"},
      {"the income waiting half a frame", [](json& d) { element(d, "sys_global_code")["own"]["delay"] = 0.5; },
       "delay is 0.5"},
      {"the income held back for a million frames",
       [](json& d) { element(d, "sys_global_code")["base"]["timers"][0] = 1e6; }, "timer 0"},
      {"a purse past exact whole numbers", [](json& d) { d["state"]["goldinhave"] = 1e300; }, "goldinhave"},
      {"a purse of text", [](json& d) { d["state"]["goldinhave"] = "lots"; }, "goldinhave"},
      {"a purse written as null (not a number)", [](json& d) { d["state"]["goldinhave"] = nullptr; }, "goldinhave"},
      {"a negative income", [](json& d) { d["state"]["goldincome"] = -5; }, "goldincome"},
      {"a changed income step", [](json& d) { d["state"]["tapmoney"]["3"] = 1e6; }, "tapmoney[3]"},
      {"a fever count past the day's ten", [](json& d) { d["state"]["FeverCount"] = 40; }, "FeverCount"},
      {"a drink slot past the twenty", [](json& d) { d["state"]["DrinkCount"] = 22; }, "DrinkCount"},
      {"a map past the twenty branches", [](json& d) { d["state"]["map"] = 20; }, "map"},
      {"a paged list past its last page", [](json& d) { d["state"]["homebutton"] = 400; }, "homebutton"},
      {"the start-up flow not yet run", [](json& d) { d["state"]["gameplay"] = 0; }, "gameplay"},
      {"a state of the wrong type",
       [](json& d) {
         // A list has no named fields, so this stands for a state that is present but of a shape
         // that cannot hold a purse or levels.
         d["state"] = json::array({1, 2});
       },
       "no state"},
      {"a state without a purse", [](json& d) { d["state"].erase("goldinhave"); }, "no goldinhave"},
      {"a state without one item's level", [](json& d) { d["state"]["meunlevel"].erase("120"); }, "meunlevel[120]"},
      {"two controllers",
       [](json& d) {
         // A copy, not a reference, since push_back below may move the list's elements in memory.
         auto copy = element(d, "sys_global_code");
         // The copy takes the next free id and the counter then goes up by one: with next_id at
         // 50, the copy gets 50 and the counter becomes 51. The ids stay in order, so the second
         // controller is the only thing wrong.
         copy["id"] = d["world"]["next_id"];
         d["world"]["next_id"] = d["world"]["next_id"].get<int>() + 1;
         d["world"]["elements"].push_back(copy);
       },
       "more sys_global_code"},
      {"no elements at all", [](json& d) { d["world"]["elements"] = json::array(); }, "no sys_global_code"},
      {"no controller",
       [](json& d) {
         auto& list = d["world"]["elements"];
         // The size is read again on each turn, so the index stays inside the list after an erase
         // has shortened it.
         for (std::size_t i = 0; i < list.size(); ++i)
           if (list[i]["kind"] == "sys_global_code") list.erase(i);
       },
       "no sys_global_code"},
      {"no bottom bar",
       [](json& d) {
         auto& list = d["world"]["elements"];
         // The controller stays in the list, so this case reaches the check for the bar and not
         // the one for the controller.
         for (std::size_t i = 0; i < list.size(); ++i)
           if (list[i]["kind"] == "BottomBar") list.erase(i);
       },
       "no BottomBar"},
      {"twenty-five crew members",
       [](json& d) {
         const auto crew = element(d, "CrewMember");
         // Each copy gets an id of its own and raises the counter, so the save is refused for its
         // number of crew members and not for a repeated id.
         for (int i = 0; i < 5; ++i) {
           auto copy = crew;
           copy["id"] = d["world"]["next_id"];
           d["world"]["next_id"] = d["world"]["next_id"].get<int>() + 1;
           d["world"]["elements"].push_back(copy);
         }
       },
       "more CrewMember"},
      {"an unknown kind", [](json& d) { element(d, "TopBar")["kind"] = "Nothing"; }, "unknown element kind"},
      {"two elements with one id", [](json& d) { element(d, "TopBar")["id"] = element(d, "sys_global_code")["id"]; },
       "id used twice"},
      {"an id counter of -1", [](json& d) { d["world"]["next_id"] = -1; }, "next_id"},
      {"a view far off screen",
       [](json& d) {
         // The braces make a list of two numbers, x then y.
         d["world"]["view"] = {5000, 0};
       },
       "view"},
      {"a view beside the shop",
       [](json& d) {
         // A much smaller shift than the case above, and along x alone; the message expected here
         // has to name x.
         d["world"]["view"] = {300, 0};
       },
       "view's x"},
      {"the intro as the saved screen", [](json& d) { d["world"]["room"] = game::kIntroRoom; }, "not the shop"},
      {"an element written at a non-finite place", [](json& d) { element(d, "TopBar")["base"]["x"] = nullptr; },
       "(TopBar): bad value for x"},
      {"an element far outside the room", [](json& d) { element(d, "MainMap")["base"]["y"] = 1e200; }, "y is"},
      {"a timer list of the wrong length", [](json& d) { element(d, "MainMap")["base"]["timers"] = {1}; }, "timers"},
      {"a timer past any count", [](json& d) { element(d, "MainMap")["base"]["timers"][0] = 1e300; }, "timers"},
      {"an unknown picture", [](json& d) { element(d, "MainMap")["base"]["sprite"] = "spr_none"; }, "unknown picture"},
      {"every element hidden",
       [](json& d) {
         // This also hides elements that the game may hide itself, such as staff not yet hired;
         // the message must come from one that it never hides.
         for (auto& e : d["world"]["elements"]) e["base"]["visible"] = false;
       },
       "hidden, which the game never makes it"},
      {"a bar hidden", [](json& d) { element(d, "TopBar")["base"]["visible"] = false; }, "(TopBar): hidden"},
      {"an alpha of -5", [](json& d) { element(d, "MainMap")["base"]["alpha"] = -5; }, "alpha is -5"},
      {"an alpha above 1", [](json& d) { element(d, "MainMap")["base"]["alpha"] = 1.5; }, "alpha is 1.5"},
      {"an image index of -7", [](json& d) { element(d, "MainMap")["base"]["image"] = -7; }, "image is -7"},
      {"a blur of a 5,000-character picture name",
       [](json& d) { element(d, "MainCharacter")["own"]["blur_picture"] = std::string(5000, 'x'); },
       "blur_picture names no picture"},
      {"a colour past 255",
       [](json& d) {
         // One channel out of range is enough: 255 and 0 are allowed, 999 is not.
         element(d, "MainMap")["base"]["blend"] = {255, 999, 0};
       },
       "blend"},
      {"a backdrop with no panel on it",
       [](json& d) {
         // Borrows the base fields of a sound element, then gives the copy a new kind, an empty
         // `own` and a fresh id. Each part is then plausible alone, and what remains wrong is a
         // backdrop without its panel.
         json backdrop = element(d, "MainMap");
         backdrop["kind"] = "PanelBackdrop";
         backdrop["id"] = d["world"]["next_id"];
         backdrop["own"] = json::object();
         d["world"]["next_id"] = d["world"]["next_id"].get<int>() + 1;
         d["world"]["elements"].push_back(backdrop);
       },
       "backdrop"},
      {"a format version of 0", [](json& d) { d["format"] = 0; }, "format"},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that no change carries over into the next.
    json doc = good;
    c.change(doc);
    // Signed after the change, so the checksum fits the spoilt text and the refusal has to come
    // from the checks on the values.
    const std::string said = launchOn(game::signSave(doc));
    EXPECT_EQ(state().goldinhave, 111) << "the backup is restored";
    EXPECT_EQ(keptAside(), 1);
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    // The restored shop must also run: after two frames it is still in the main room with a single
    // controller.
    frames(2);
    EXPECT_EQ(room(), game::kMainRoom);
    EXPECT_EQ(count("sys_global_code"), 1);
  }
}

// Works in three steps: collect real saves from five scenes, show that each loads untouched, then
// forge one value at a time in them. Without the middle step, a refusal could be due to the scene
// itself and not to the forged value.
TEST_F(HostileSaveTest, ASignedSaveWithABoosterOrPanelValueTheGameCannotReachFallsBackToTheBackup) {
  // Called for the backup it leaves in good_; the returned document is not needed. The income is
  // raised afterwards, so the backup keeps the lower one.
  goodShop();
  // The saves the game writes with each part shown, while the income per tap is above a
  // new game's: a booster's income is held to the income its own save holds.
  state().goldincome = 500;
  std::map<std::string, json> saved;
  // Encodes and decodes in memory, so taking a scene touches neither the slot nor good_.
  const auto take = [&](const char* scene) { saved[scene] = game::decodeSave(game::encodeSave(world())); };
  openRadio();
  // Runs one frame at a time and stops as soon as the button is there, with 60 frames as the
  // limit. The radio cases need that button in the save, or element() throws.
  for (int i = 0; i < 60 && count("RadioStartButton") == 0; ++i) frames(1);
  take("radio");
  clickKind("RadioCloseButton");
  frames(3);
  clickKind("HubButton");
  frames(3);
  take("hub");
  clickKind("CategoryButton");
  frames(3);
  take("purchase page");
  clickKind("PageCloseButton");
  frames(3);
  // The scenes that follow are built on a shop with no panel open, so the test stops here if one
  // is left.
  ASSERT_EQ(count("PanelBackdrop"), 0);
  openDrinks();
  take("drinks");
  // The buff is started first and the fever after it, so the last scene holds both boosters in one
  // save.
  startBuff();
  openRadio();
  for (int i = 0; i < 60 && count("RadioStartButton") == 0; ++i) frames(1);
  startFever();
  take("boosters");

  for (const auto& [scene, doc] : saved) {
    SCOPED_TRACE(scene);
    launchOn(game::signSave(doc));
    EXPECT_EQ(keptAside(), 0) << "the game's own save loads";
  }
  // The restored fever pays exactly the 500 that the save holds as income. That fixes the edge for
  // the cases below: 500 loads, 501 is refused.
  launchOn(game::signSave(saved.at("boosters")));
  ASSERT_NE(fever(), nullptr);
  EXPECT_EQ(fever()->amoney, 500);
  EXPECT_EQ(count("BuffMode"), 1);

  // Builds a change for one field of an element's `own` part. The capture is by value because
  // `value` may refer to a temporary that is gone by the time the case runs.
  const auto own = [](const char* kind, const char* name, const json& value) {
    return [=](json& d) { element(d, kind)["own"][name] = value; };
  };
  const auto timer = [](const char* kind, int n, int frames) {
    return [=](json& d) { element(d, kind)["base"]["timers"][n] = frames; };
  };
  // Pairs a change with the scene whose save holds the element it edits.
  struct Forged {
    const char* scene;
    Spoil spoil;
  };
  // Kept by the JSON library as an unsigned whole number, so it passes any test for being whole
  // and has to be stopped by its size.
  const json beyondAnyId = std::numeric_limits<std::uint64_t>::max();  // 1.8e19
  // Besides the huge values there are some that miss narrowly, to test the limits themselves: 501
  // against an income of 500, 61 seconds in a minute, and halves where only whole numbers occur.
  const Forged cases[] = {
      {"boosters", {"a fever paying 1e15 a tap", own("FeverMode", "amoney", 1e15), "amoney"}},
      {"boosters", {"a fever paying above the income", own("FeverMode", "amoney", 501), "amoney"}},
      {"boosters", {"a fever tally of 1e308", own("FeverMode", "afever", 1e308), "afever"}},
      {"boosters", {"a negative fever tally", own("FeverMode", "afever", -1e308), "afever"}},
      {"boosters", {"a fever tally of half a coin", own("FeverMode", "afever", 0.5), "afever"}},
      {"boosters", {"a light turned 1e308 degrees", own("FeverMode", "spin", 1e308), "spin"}},
      {"boosters", {"a light of no size", own("FeverMode", "pulse", 0), "pulse"}},
      {"boosters", {"a light of size 1e308", own("FeverMode", "pulse", 1e308), "pulse"}},
      {"boosters", {"a fever of a million frames", timer("FeverMode", 0, 1000000), "timer 0"}},
      {"boosters", {"a buff paying 1e15 a tap", own("BuffMode", "b_amoney", 1e15), "b_amoney"}},
      {"boosters", {"a buff paying above the income", own("BuffMode", "b_amoney", 501), "b_amoney"}},
      {"boosters", {"a negative buff tally", own("BuffMode", "b_afever", -1e308), "b_afever"}},
      {"boosters", {"a payment gate of 1.8e19", own("BuffMode", "b_delay", 1.8e19), "b_delay"}},
      {"boosters", {"a payment gate half shut", own("BuffMode", "b_delay", 0.5), "b_delay"}},
      {"boosters", {"a buff of 1e308 minutes", own("BuffMode", "str1", 1e308), "str1"}},
      {"boosters", {"a buff of two and a half minutes", own("BuffMode", "str1", 2.5), "str1"}},
      {"boosters", {"a minute of 61 seconds", own("BuffMode", "str2", 61), "str2"}},
      {"boosters", {"a minute of -1e308 seconds", own("BuffMode", "str2", -1e308), "str2"}},
      {"boosters", {"payments held for a million frames", timer("BuffMode", 0, 1000000), "timer 0"}},
      {"radio", {"a start button used 1.8e19 times", own("RadioStartButton", "used", 1.8e19), "used"}},
      {"radio", {"a start button acting in a million frames", timer("RadioStartButton", 11, 1000000), "timer 11"}},
      {"radio", {"a panel's button half shown", own("RadioPanel", "btnshow", 0.5), "btnshow"}},
      {"radio", {"a glow turned -1e308 degrees", own("RadioPanel", "glow", -1e308), "glow"}},
      {"drinks", {"loading dots at 1e308", own("DrinksPanel", "txtpoint", 1e308), "txtpoint"}},
      {"drinks", {"seven loading dots", own("DrinksPanel", "txtlg", 7), "txtlg"}},
      {"hub", {"a category icon beyond any id", own("CategoryButton", "icon", beyondAnyId), "icon"}},
      {"purchase page",
       {"a page turn that takes the controller along",
        own("PageTurnButton", "also_removes", json::array({"BuyButton", "sys_global_code"})), "also_removes"}},
  };
  for (const Forged& c : cases) {
    SCOPED_TRACE(c.spoil.what);
    // at() throws on a scene name that was never taken, where [] would quietly add an empty
    // document.
    json doc = saved.at(c.scene);
    c.spoil.change(doc);
    const std::string said = launchOn(game::signSave(doc));
    EXPECT_EQ(state().goldinhave, 111) << "the backup is restored";
    EXPECT_EQ(keptAside(), 1);
    EXPECT_NE(said.find(c.spoil.reason), std::string::npos) << said;
    // The backup was saved before any fever began, so a fever here would mean that part of the
    // refused save had been applied.
    EXPECT_EQ(count("FeverMode"), 0);
  }
}

// The counterpart of the hidden and alpha cases above: states that look just as odd but that the
// game does produce have to load.
TEST_F(HostileSaveTest, WhatTheGameHidesOrFadesItselfStillLoads) {
  goodShop();
  // Hidden by the game: the staff not yet hired (in every save), and the ad service while
  // its set-up request waits; a badge at the end of its fade, a hair below 0.
  auto& badge = world().create<game::MultiplierBadge>(300, 300);
  // Enough frames to take the badge just past the end of its fade while it still exists. The two
  // ASSERTs below confirm both, since otherwise the save would not hold the case being tested.
  frames(20);
  ASSERT_TRUE(badge.alive());
  ASSERT_LT(badge.alpha, 0);
  // No frame runs between this request and the save, so the service is saved as the request leaves
  // it.
  world().first<game::AdService>()->askForSetUp();
  ASSERT_TRUE(game::saveGame(world()));
  // The slot is read before launchOn() is entered, and so before the folder is emptied.
  launchOn(readFile(slot()));
  EXPECT_EQ(keptAside(), 0) << "the game's own save loads";
}

// These texts go into the slot unsigned. The message shows how far each one got: the brackets
// inside a quoted text pass the depth check and fail later for having no format, while the 100,000
// real ones are stopped by the depth check.
TEST_F(HostileSaveTest, AFileTooDeepOrTooLargeIsRefusedBeforeItIsParsed) {
  goodShop();
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"100,000 nested lists", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
      {"nesting inside a text does not count", "{\"x\": \"" + std::string(5000, '[') + "\"}", "no format"},
      {"a file of two megabytes", "{\"pad\": \"" + std::string(2 << 20, 'x') + "\"}", "more than any save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = launchOn(c.text);
    EXPECT_EQ(state().goldinhave, 111);
    EXPECT_EQ(keptAside(), 1);
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
}

// Covers a bad x alone, a bad y alone, and infinities of both signs. Press, move and release each
// take their own coordinates, so each is given the bad point.
TEST_F(HostileSaveTest, PointsThatAreNotNumbersNeverReachTheGame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Counted beforehand, so the check below is for new marks and does not depend on the screen
  // starting without any.
  const int marks = count("TapMark");
  for (const auto& [x, y] : {std::pair{nan, 500.0}, {300.0, nan}, {inf, 500.0}, {-inf, -inf}}) {
    world().pointerDown(x, y);
    world().pointerMove(x, y);
    world().pointerUp(x, y);
  }
  frames(1);
  EXPECT_EQ(count("TapMark"), marks) << "no tap at a point that is not a number";
  // A press far off the canvas is a tap over nothing, held near the room.
  tapAt(1e308, -1e308);
  // The tap at 1e308 is a finite number, so it is not dropped like the points above; any mark it
  // leaves must lie within the coordinate limit on both axes.
  for (const auto* mark : world().all<game::TapMark>()) {
    EXPECT_LE(std::fabs(mark->x), rt::kMaxCoordinate);
    EXPECT_LE(std::fabs(mark->y), rt::kMaxCoordinate);
  }
  EXPECT_TRUE(game::saveGame(world()));
  // Checks the file as read back from disk, by the same rules that a launch would apply.
  EXPECT_NO_THROW(game::verifySave(world(), readFile(slot())));
}

// Here the live game is spoilt, not a file: saveGame() must return false, name the reason on
// stderr and leave the slot's bytes untouched.
TEST_F(HostileSaveTest, TheGameNeverWritesASaveItWouldRefuse) {
  state().goldinhave = 4321;
  ASSERT_TRUE(game::saveGame(world()));
  const std::string before = readFile(slot());
  // `mend` undoes `spoil`, so each case starts from a sound state and is refused for its own
  // reason alone.
  struct Case {
    const char* what;
    std::function<void()> spoil, mend;
    const char* reason;
  };
  tapAt(300, 500);
  // The cases keep this pointer. No frames run in the loop, so play cannot end the piece while
  // they use it.
  auto* piece = world().first<game::FlyingPiece>();
  ASSERT_NE(piece, nullptr);
  // Read after the tap, which may have paid, so that mending puts back the present purse and not
  // 4321.
  const double purse = state().goldinhave;
  const Case cases[] = {
      {"a piece at a place that is not a number", [&] { piece->x = std::nan(""); }, [&] { piece->x = 300; },
       "x is not"},
      {"a purse gone to infinity", [&] { state().goldinhave = HUGE_VAL; }, [&] { state().goldinhave = purse; },
       "goldinhave"},
      {"a level past its cap", [&] { state().meunlevel[5] = 31; }, [&] { state().meunlevel[5] = 0; }, "meunlevel[5]"},
      {"half a coin in the purse", [&] { state().goldinhave = purse + 0.5; }, [&] { state().goldinhave = purse; },
       "goldinhave is"},
      {"a drink used at a time no clock shows", [&] { state().currenttime[3] = 30; },
       [&] { state().currenttime[3] = -1; }, "currenttime[3] is 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game::saveGame(world()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    // Compared byte for byte with the save made before the first case, so even a partly written
    // slot would show.
    EXPECT_EQ(readFile(slot()), before) << "the slot keeps the last good save";
    c.mend();
  }
  // With everything mended the save goes through again, which shows that the refusals came from
  // the spoilt values and not from the state around them.
  EXPECT_TRUE(game::saveGame(world()));
}

TEST_F(HostileSaveTest, ThePurseStopsAtTheLargestExactWholeNumber) {
  // Three below the limit, so the tap's pay has to reach or pass it. The purse must then stand
  // exactly on the limit, stay there for 60 more frames, and still be saved, since the limit
  // itself is an allowed value.
  state().goldinhave = game::kMaxPurse - 3;
  tapAt(300, 500);
  EXPECT_EQ(state().goldinhave, game::kMaxPurse);
  frames(60);
  EXPECT_EQ(state().goldinhave, game::kMaxPurse);
  EXPECT_TRUE(game::saveGame(world()));
}

// Draws one element's blur on a recording canvas and counts what was drawn. A huge turn, or a
// quality of 0 or less, must not lead to an unbounded number of copies.
TEST_F(HostileSaveTest, NoTrailAsksForMoreCopiesThanTheLongestJump) {
  struct Case {
    const char* what;
    double turn, quality;
  };
  for (const Case& c : {Case{"a turn of a billion degrees", 1e9, 1}, Case{"a quality of 0", 100, 0},
                        Case{"a quality below 0", 100, -3}}) {
    SCOPED_TRACE(c.what);
    auto& e = world().create<game::TapMark>(300, 300);
    game::MotionBlur blur;
    blur.attach();
    // The turn is made between frameBegins() and frameEnds(), so that it counts as the movement of
    // that one frame.
    blur.frameBegins(e);
    e.angle += c.turn;
    blur.frameEnds(e);
    // Set before draw(), which is handed the state.
    state().nBlurQuality = c.quality;
    platform::RecordingCanvas canvas;
    canvas.beginFrame(0, 0);
    blur.draw(e, state(), canvas);
    canvas.endFrame();
    EXPECT_LE(canvas.lastFrame().size(), game::MotionBlur::kMaxTrail);
    // The lower bound matters as well: drawing nothing at all would meet the limit above, but the
    // element would vanish from the screen.
    EXPECT_GE(canvas.lastFrame().size(), 1u);
    e.destroy();
  }
  // Puts the quality back to an ordinary value after the last case left it at -3.
  state().nBlurQuality = 1;
}

TEST_F(HostileSaveTest, PiecesAndMarksStopAtTheMostASaveHolds) {
  // A storm of presses in one frame: each pays and feeds the spawner.
  for (int i = 0; i < 400; ++i) world().pointerDown(300, 500);
  frames(1);
  EXPECT_LE(count("FlyingPiece"), game::FlyingPiece::kMaxCount);
  EXPECT_LE(count("TapMark"), game::TapMark::kMaxCount);
  EXPECT_TRUE(game::saveGame(world()));
}

}  // namespace

// The energy-drink buff: the slots' next-day rule, the panel's wait and loading lines, the
// twentieth drink, the buff's clock, payments and end, and a buff across a restart and
// across a visit to the story screens.
#include <array>
#include <cmath>
#include <fstream>

#include "BoosterFixture.h"
#include "boosters/DrinkButton.h"
#include "boosters/DrinksPanel.h"
#include "core/SaveGame.h"
#include "screens/main/TapMark.h"

using testing_support::BoosterFixture;

namespace {

// A slot used on January 15 at the given time; the panel looks at the clock `now`.
bool slotFreeAt(double usedAt, rt::ClockReading now, int usedMonth = 1, int usedDay = 15) {
  game::GameState s;
  s.Drinkreset[3] = 1;
  s.currenttime[3] = usedAt;
  s.currentday[3] = usedDay;
  s.currentmonth[3] = usedMonth;
  game::applyDrinkSlotReset(s, now);
  return s.Drinkreset[3] == 0;
}

TEST(DrinkSlots, ASlotIsFreeAgainTheNextDayOnceItsMinuteHasPassed) {
  struct Case {
    double usedAt;  // hour * 3600 + minute * 60 + 60
    rt::ClockReading now;
    bool free;
  };
  const double tenOClock = 10 * 3600 + 60, lastMinute = 23 * 3600 + 59 * 60 + 60;
  for (const Case c : {
           Case{tenOClock, {1, 15, 23, 59}, false},   // the same day
           Case{tenOClock, {1, 16, 10, 1}, false},    // the next day, within the minute after
           Case{tenOClock, {1, 16, 10, 2}, true},     // from 10:02 on
           Case{tenOClock, {1, 17, 0, 0}, true},      // any later day of the month
           Case{tenOClock, {2, 1, 10, 1}, false},     // the 1st of another month: its minute too
           Case{tenOClock, {2, 1, 10, 2}, true},      //
           Case{tenOClock, {12, 2, 0, 0}, true},      // the 2nd or later of another month
           Case{tenOClock, {1, 10, 12, 0}, false},    // an earlier day of the month, a year later
           Case{tenOClock, {1, 14, 12, 0}, false},    // or the clock set back a day
           Case{lastMinute, {1, 16, 23, 59}, false},  // 86400 is never passed on the next day
           Case{lastMinute, {1, 17, 0, 0}, true},     // the day after that
           Case{lastMinute, {2, 1, 23, 59}, false},   //
           Case{lastMinute, {2, 2, 0, 0}, true},      //
       }) {
    EXPECT_EQ(slotFreeAt(c.usedAt, c.now), c.free)
        << c.usedAt << " at " << c.now.month << "/" << c.now.day << " " << c.now.hour << ":" << c.now.minute;
  }
}

// However far the clock is set back, a used slot is free again within a month of days.
TEST(DrinkSlots, AClockSetBackNeverLocksASlotForGood) {
  constexpr std::array<int, 13> kDays{0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int usedMonth : {1, 2, 7, 12})
    for (int usedDay : {1, 15, kDays[usedMonth]})
      for (double usedAt : {60.0, 86400.0})
        for (int fromMonth = 1; fromMonth <= 12; ++fromMonth)
          for (int fromDay = 1; fromDay <= kDays[fromMonth]; fromDay += 3) {
            int month = fromMonth, day = fromDay, days = 0;
            while (!slotFreeAt(usedAt, {month, day, 12, 0}, usedMonth, usedDay) &&
                   !slotFreeAt(usedAt, {month, day, 23, 59}, usedMonth, usedDay) && days <= 40) {
              if (++day > kDays[month]) {
                day = 1;
                month = month % 12 + 1;
              }
              ++days;
            }
            ASSERT_LE(days, 33) << "used " << usedMonth << "/" << usedDay << ", clock set to " << fromMonth << "/"
                                << fromDay;
          }
}

TEST(DrinkSlots, ACountOutsideTheSlotsStartsAgainAtTheFirst) {
  for (const double count : {21.0, 0.0, -3.0, 250.0, std::nan("")}) {
    game::GameState s;
    s.DrinkCount = count;
    EXPECT_EQ(game::nextDrinkSlot(s), 1) << count;
    EXPECT_EQ(s.DrinkCount, 1);
  }
}

class EnergyDrinkTest : public BoosterFixture {
 protected:
  // The line on the plate: a wait, or the drink's loading line.
  std::string statusLine() {
    for (const auto& t : texts())
      for (const char* head : {"남은 시간", "로딩 중", "Remaining: ", "Loading"})
        if (t.rfind(head, 0) == 0) return t;
    return "";
  }
};

TEST_F(EnergyDrinkTest, TheWaitReadsInMinutesRoundedUpThenInSeconds) {
  openDrinks();
  struct Case {
    double dbtime;  // as the panel reads it
    const char* line;
  };
  for (const Case c : {Case{300, "남은 시간: 5분"}, Case{61, "남은 시간: 2분"}, Case{60.01, "남은 시간: 2분"},
                       Case{60, "남은 시간: 60초"}, Case{0.5, "남은 시간: 0초"}, Case{0, "남은 시간: 0초"}}) {
    state().dbtime = c.dbtime + 1.0 / 30;  // the controller lowers it first
    frames(1);
    EXPECT_EQ(statusLine(), c.line) << c.dbtime;
  }
  frames(1);
  EXPECT_EQ(state().dbtime, -1);
  EXPECT_EQ(count("DrinkSlotButton"), 1);
}

// A wait lowered 1/30 a frame, as the controller lowers it, until the panel offers its
// button: every line it shows on the way, each once, in both languages.
TEST_F(EnergyDrinkTest, EveryWaitReadsWholeSecondsDownToZeroAndAFullMinuteAs60) {
  struct Case {
    const char* panel;
    double wait;  // seconds, as the bar button is pressed
    int language;
    std::vector<std::string> lines;
  };
  const auto waitLines = [](int language, int fromMinute, int fromSecond) {
    const std::string head = language == 0 ? "남은 시간: " : "Remaining: ";
    std::vector<std::string> out;
    for (int minute = fromMinute; minute >= 2; --minute)
      out.push_back(head + std::to_string(minute) + (language == 0 ? "분" : "m"));
    for (int second = fromSecond; second >= 0; --second)
      out.push_back(head + std::to_string(second) + (language == 0 ? "초" : "s"));
    return out;
  };
  for (const Case& c :
       {Case{"DrinkButton", 300, 0, waitLines(0, 5, 60)}, Case{"DrinkButton", 300, 1, waitLines(1, 5, 60)},
        Case{"DrinkButton", 5, 1, waitLines(1, 0, 4)},  // at launch
        Case{"RadioButton", 1, 0, waitLines(0, 0, 0)},  // at launch
        Case{"RadioButton", 1, 1, waitLines(1, 0, 0)}}) {
    SCOPED_TRACE(::testing::Message() << c.panel << " from " << c.wait << " in language " << c.language);
    freshGame();
    state().languagepick = c.language;
    game::buildTextTables(state(), c.language);
    const bool drinks = std::string(c.panel) == "DrinkButton";
    const char* offer = drinks ? "DrinkSlotButton" : "RadioStartButton";
    (drinks ? state().dbtime : state().dftime) = c.wait;
    clickKind(c.panel);
    std::vector<std::string> shown;
    for (int i = 0; i < 10000; ++i) {
      frames(1);
      if (count(offer) > 0) break;  // it covers the plate from this frame on
      const std::string line = statusLine();
      if (!line.empty() && (shown.empty() || shown.back() != line)) shown.push_back(line);
    }
    EXPECT_EQ(shown, c.lines);
    EXPECT_EQ(count(offer), 1);
  }
}

TEST_F(EnergyDrinkTest, TheLoadingDotsGoRoundEvery81Frames) {
  game->ads().primaryAvailable = false;
  state().dbtime = -1;
  openDrinks();
  EXPECT_EQ(count("DrinkSlotButton"), 0) << "no video, no drink";
  // Back to the panel's first frame: its dots start at two.
  world().destroyKind("DrinksPanel");
  world().destroyKind("DrinksCloseButton");
  world().destroyKind("PanelBackdrop");
  state().backpanonoff = 0;
  world().create<game::DrinksPanel>(game::booster::kPanelX, game::booster::kPanelY);
  std::vector<std::pair<std::string, int>> runs;
  for (int i = 0; i < 19 + 21 + 81 * 2; ++i) {
    frames(1);
    const auto line = statusLine();
    if (runs.empty() || runs.back().first != line)
      runs.emplace_back(line, 1);
    else
      ++runs.back().second;
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"로딩 중..", 19},  {"로딩 중...", 21}, {"로딩 중", 20},  {"로딩 중.", 20},  {"로딩 중..", 20},
      {"로딩 중...", 21}, {"로딩 중", 20},    {"로딩 중.", 20}, {"로딩 중..", 20}, {"로딩 중...", 21}};
  EXPECT_EQ(runs, expected);
  game->ads().primaryAvailable = true;
  frames(1);
  EXPECT_EQ(count("DrinkSlotButton"), 1) << "offered as soon as a video is there";
}

TEST_F(EnergyDrinkTest, ADrinkShowsAVideoUsesItsSlotAndStartsTheBuff) {
  setClock(3, 9, 10, 0);
  openDrinks();
  game->ads().takeCalls();
  clickKind("DrinkSlotButton");
  frames(3);
  std::vector<std::string> shown;
  for (const auto& c : game->ads().takeCalls())
    if (c.call == "show video") shown.insert(shown.end(), c.args.begin(), c.args.end());
  EXPECT_EQ(shown, std::vector<std::string>{game->game().adSettings.androidPrimaryZoneId});
  EXPECT_EQ(state().DrinkCount, 2);
  EXPECT_EQ(state().Drinkreset[1], 1);
  EXPECT_EQ(state().currenttime[1], 36060);
  EXPECT_EQ(state().currentday[1], 9);
  EXPECT_EQ(state().currentmonth[1], 3);
  EXPECT_EQ(count("BuffMode"), 1) << "no completion is awaited";
  EXPECT_EQ(count("DrinksPanel") + count("DrinksCloseButton") + count("DrinkSlotButton") + count("PanelBackdrop"), 0);
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_EQ(state().buff, 1);
  EXPECT_EQ(world().first<game::DrinkButton>()->image, game::DrinkButton::kLit);

  // While it runs, the drink button lights up on a press but opens nothing.
  clickKind("DrinkButton");
  frames(5);
  EXPECT_EQ(count("DrinksPanel"), 0);
}

TEST_F(EnergyDrinkTest, TheTwentiethDrinkStartsTheRoundAgainAtTheFirstSlot) {
  for (int k = 1; k <= 19; ++k) state().Drinkreset[k] = 1;  // the day's first nineteen are used
  for (int k = 1; k <= 19; ++k) {
    state().currenttime[k] = 11 * 3600;
    state().currentday[k] = 15;
    state().currentmonth[k] = 1;
  }
  state().DrinkCount = 20;
  openDrinks();
  startBuff();
  EXPECT_EQ(state().DrinkCount, 21);
  world().destroyKind("BuffMode");
  state().dbtime = -1;
  openDrinks();
  EXPECT_EQ(state().DrinkCount, 1) << "the panel turns 21 back to 1";
  EXPECT_EQ(count("DrinkSlotButton"), 0) << "slot 1 is used until its next day";
  EXPECT_TRUE(statusLine().rfind("로딩 중", 0) == 0);
  clickKind("DrinksCloseButton");
  frames(3);
  setClock(1, 16, 11, 1);
  openDrinks();
  EXPECT_EQ(count("DrinkSlotButton"), 1);
}

TEST_F(EnergyDrinkTest, TheBuffRunsFiveMinutesOnItsClockThenTheWaitBegins) {
  openDrinks();
  startBuff();
  EXPECT_EQ(buff()->clockText(), "4:59");
  frames(1);
  EXPECT_TRUE(drew("4:59"));
  frames(29);  // frame 31 of the buff
  EXPECT_EQ(buff()->clockText(), "4:58");
  frames(1800 - 30);  // frame 1801: the new minute shows with 60 for one frame
  EXPECT_EQ(buff()->clockText(), "3:60");
  frames(1);
  EXPECT_EQ(buff()->clockText(), "3:59");
  game->ads().takeCalls();
  EXPECT_EQ(runUntilGone("BuffMode") + 1802, 9004) << "it ends in its 9004th frame";
  EXPECT_EQ(state().buff, 0);
  EXPECT_EQ(state().dbtime, 300);
  EXPECT_EQ(world().first<game::DrinkButton>()->image, game::DrinkButton::kIdle);
  std::vector<std::string> calls;
  for (const auto& c : game->ads().takeCalls()) calls.push_back(c.service + ": " + c.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"PrimaryVideoAds: set up", "PrimaryVideoAds: video available"}));
  const double purse = state().goldinhave;
  frames(1);
  EXPECT_EQ(state().goldinhave, purse + 2 * state().goldincome) << "the shop's own income resumes at once";
}

TEST_F(EnergyDrinkTest, TheBuffPaysFourTimesEvery30FramesAndTwiceATap) {
  openDrinks();
  startBuff();
  state().goldincome = 9;
  frames(13);
  const double before = state().goldinhave;
  const int taps = 5;
  for (int i = 0; i < taps; ++i) tapAt(150 + 50 * i, 450);
  const auto marks = world().all<game::TapMark>();
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.back()->variant, game::TapMark::Variant::Double);
  frames(300 - 2 * taps);
  EXPECT_EQ(state().goldinhave, before + 9 * (10 * 4 + taps * 2));
}

TEST_F(EnergyDrinkTest, ABuffCarriesOnExactlyAfterASaveAndRestart) {
  openDrinks();
  startBuff();
  frames(1000);
  const auto saved = snapshotOf("BuffMode");
  const std::string clock = buff()->clockText();
  ASSERT_TRUE(game::saveGame(world()));
  const double purse = state().goldinhave;

  game->restart();
  throughStartScreen();
  ASSERT_EQ(count("BuffMode"), 1);
  EXPECT_EQ(snapshotOf("BuffMode"), saved);
  EXPECT_EQ(buff()->clockText(), clock);
  EXPECT_EQ(state().goldinhave, purse);
  EXPECT_EQ(state().buff, 1);
  frames(300);
  EXPECT_EQ(state().goldinhave, purse + 10 * 4 * state().goldincome);
  EXPECT_EQ(runUntilGone("BuffMode") + 1301, 9004);
}

// A save damaged outside the game must not bring back a buff that never pays or never
// ends, nor a fever that never ends.
TEST_F(EnergyDrinkTest, ABoosterRestoredWithoutItsTimersStillEnds) {
  struct Case {
    bool fever;
    double str1, str2, b_delay;  // the buff's values as damaged
    int endsWithin;
  };
  // A clock the game never shows (below 0:00, past 4:60) is refused with the whole save.
  for (const Case c :
       {Case{true, 0, 0, 0, 2}, Case{false, 0, 30, 1, 901}, Case{false, 0, 60, 1, 1802}, Case{false, 4, 60, 1, 9004}}) {
    SCOPED_TRACE(::testing::Message() << (c.fever ? "fever" : "buff") << " " << c.str1 << " " << c.str2);
    freshGame();
    rt::Element* booster = nullptr;
    if (c.fever) {
      openRadio();
      startFever();
      booster = fever();
    } else {
      openDrinks();
      startBuff();
      buff()->str1 = c.str1;
      buff()->str2 = c.str2;
      buff()->b_delay = c.b_delay;
      booster = buff();
    }
    for (int n = 0; n < rt::Element::kTimers; ++n) booster->setTimer(n, -1);
    ASSERT_TRUE(game::saveGame(world()));
    game->restart();
    throughStartScreen();
    const std::string kind = c.fever ? "FeverMode" : "BuffMode";
    ASSERT_EQ(count(kind), 1);
    const double purse = state().goldinhave;
    EXPECT_LE(runUntilGone(kind, c.endsWithin), c.endsWithin);
    if (!c.fever && c.endsWithin > 2) {
      EXPECT_GT(state().goldinhave, purse) << "it paid meanwhile";
    }
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(state().buff + state().fever, 0);
  }
}

// The player may leave in the 3 frames after choosing a drink: the buff comes after the
// restart, its slot spent once, whether this version saved the button (nothing spent yet)
// or an earlier one did (the slot spent and its video shown on the release).
TEST_F(EnergyDrinkTest, LeavingJustAfterChoosingADrinkStillBringsTheBuffSpentOnce) {
  for (const bool earlierVersion : {false, true}) {
    SCOPED_TRACE(earlierVersion ? "saved by an earlier version" : "saved by this one");
    freshGame();
    openDrinks();
    clickKind("DrinkSlotButton");
    ASSERT_TRUE(game::saveGame(world()));  // what the window's close button does
    if (earlierVersion) {
      auto doc = game::decodeSave(*game->storage().read("savegame"));
      auto& stamp = doc["state"];  // as the release stamped it, on January 15 at noon
      stamp["DrinkCount"] = 2;
      stamp["Drinkreset"]["1"] = 1;
      stamp["currenttime"]["1"] = 12 * 3600 + 60;
      stamp["currentday"]["1"] = 15;
      stamp["currentmonth"]["1"] = 1;
      for (auto& e : doc["world"]["elements"])
        if (e["kind"] == "DrinkSlotButton") {
          e["own"]["used"] = 1;
          e["own"].erase("released");
        }
      std::ofstream(saveDir / "savegame", std::ios::binary) << game::signSave(doc);
    }
    game->restart();
    throughStartScreen();
    game->ads().takeCalls();
    frames(3);
    EXPECT_EQ(count("BuffMode"), 1);
    EXPECT_EQ(count("DrinksPanel") + count("DrinkSlotButton"), 0);
    EXPECT_EQ(state().DrinkCount, 2);
    EXPECT_EQ(state().Drinkreset[1], 1);
    EXPECT_EQ(state().backpanonoff, 0);
    int videos = 0;
    for (const auto& c : game->ads().takeCalls()) videos += c.call == "show video";
    EXPECT_EQ(videos, earlierVersion ? 0 : 1);
  }
}

TEST_F(EnergyDrinkTest, ABuffGoesOnThroughAVisitToTheIntroDrawnOnlyInTheShop) {
  openDrinks();
  startBuff();
  world().gotoNextRoom();  // as the settings page's "Play intro" does
  frames(2);
  ASSERT_EQ(room(), game::kIntroRoom);
  ASSERT_EQ(count("BuffMode"), 1);
  EXPECT_FALSE(drewSprite("spr_buff_clock"));
  const double purse = state().goldinhave;
  frames(300);
  EXPECT_EQ(state().goldinhave, purse + 10 * 4 * state().goldincome) << "still paying";
  world().gotoPreviousRoom();
  frames(2);
  ASSERT_EQ(room(), game::kMainRoom);
  EXPECT_TRUE(drewSprite("spr_buff_clock"));
  EXPECT_EQ(world().first<game::DrinkButton>()->image, game::DrinkButton::kLit);
  EXPECT_EQ(runUntilGone("BuffMode") + 305, 9004);
}

}  // namespace

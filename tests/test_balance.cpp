// The balance study: it plays the real game through its controls, so a short slice of a
// new game must buy what the strategy says and account for every coin, and a shop a few
// levels short of the end must be played through the congratulation and the scene. Its
// strategies side by side must give each the figures it gives alone, and its plots must
// keep their text readable: inside the picture, apart, off the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "GameFixture.h"
#include "app/balance/BalanceMain.h"
#include "app/balance/BalanceStudy.h"
#include "app/balance/Report.h"
#include "core/Catalogue.h"

namespace {

using testing_support::builtAssets;

// Parses a strategy the test expects to be valid. A refusal is reported with its reason, and a
// default strategy is returned so the test can run on.
balance::Strategy strategy(const std::string& text) {
  std::string why;
  const auto s = balance::parseStrategy(text, why);
  EXPECT_TRUE(s) << why;
  return s.value_or(balance::Strategy{});
}

TEST(BalanceStudyTest, ASliceOfANewGameBuysByIncomePerPriceThroughThePages) {
  balance::StudyOptions o;
  o.maxHours = 0.1;
  o.sampleSeconds = 10;
  const auto r = balance::runStudy(builtAssets(), o);
  EXPECT_FALSE(r.endingSeconds);
  EXPECT_GT(r.play.taps, 0);
  ASSERT_FALSE(r.milestones.empty());
  EXPECT_EQ(r.milestones.front().what, "first menu: Fried Chicken") << "the best income per price at the start";
  EXPECT_GT(r.purchases, 20);
  // Every level the study counted came through the game's own purchase: the income per tap
  // is the starting 5 plus the steps of the levels bought, and the count matches.
  game::GameState fresh;
  game::setUpCatalogue(fresh);
  double income = 5;
  long levels = 0;
  game::forEachItem([&](game::ItemId id) {
    // A new game may start with levels already in place, so the fresh state's levels are
    // subtracted to leave what the run bought.
    const double bought = r.finalLevels[id] - fresh.meunlevel[id];
    income += fresh.tapmoney[id] * bought;
    levels += static_cast<long>(bought);
  });
  EXPECT_EQ(r.finalIncome, income);
  EXPECT_EQ(r.purchases, levels);
  for (const auto& s : r.samples) EXPECT_GE(s.purse, 0);
  // The slice may end before the radio or the drinks are built, so zero use is demanded only where
  // they are missing.
  if (!r.play.radioBuilt) {
    EXPECT_EQ(r.play.fevers, 0);
  }
  if (!r.play.drinksBuilt) {
    EXPECT_EQ(r.play.drinks, 0);
  }
  const std::string svg = balance::plotSvg(r, "slice");
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(balance::milestoneTable(r, true).find("first menu"), std::string::npos);
}

TEST(BalanceStudyTest, AShopAFewLevelsShortIsPlayedToTheEndingAndBackIntoTheShop) {
  balance::StudyOptions o;
  o.maxHours = 1;
  o.prepare = [](game::GameState& s) {
    game::forEachItem([&](game::ItemId id) {
      // Raises each item to its cap with the game's own purchase call. The purse is refilled with
      // exactly the current price before each level, so the coins always cover it, and belowCap
      // ends the loop.
      while (game::belowCap(s, id)) {
        s.goldinhave = s.menumoney[id];
        game::buyOneLevel(s, id);
      }
    });
    // Leave three levels to buy: two of menu 1, one of promotion 101.
    s.meunlevel[1] = 28;
    s.meunlevel[101] = 29;
    s.goldinhave = 0;
  };
  const auto r = balance::runStudy(builtAssets(), o);
  ASSERT_TRUE(r.endingSeconds);
  EXPECT_TRUE(r.allAtCap);
  EXPECT_EQ(r.purchases, 3);
  EXPECT_TRUE(r.play.congratulated);
  EXPECT_TRUE(r.play.sceneSeen);
  EXPECT_TRUE(r.play.backInShop);
  ASSERT_GE(r.milestones.size(), 3u);
  EXPECT_EQ(r.milestones[r.milestones.size() - 2].what, "the ending: the congratulation shows");
  EXPECT_EQ(r.milestones.back().what, "back in the shop after the ending scene");
  // The last two milestones bracket the ending scene. The bounds are frame counts at 30 a second:
  // 740 to 760 frames, or about 24.7 to 25.3 seconds.
  const double scene = r.milestones.back().seconds - r.milestones[r.milestones.size() - 2].seconds;
  EXPECT_GE(scene, 740.0 / 30);
  EXPECT_LT(scene, 760.0 / 30);
}

TEST(BalanceStudyTest, TheClockFollowsGameTimeAcrossDaysMonthsAndTheYear) {
  struct Case {
    rt::ClockReading start;
    double seconds;
    rt::ClockReading expected;
  };
  // A reading is month, day, hour, minute. 59 seconds do not reach the next minute; 28 February is
  // followed by 1 March, so the year has no leap day; 40 days from 1 January pass the 31 of that
  // month and end on 10 February.
  const Case cases[] = {
      {{1, 15, 12, 0}, 59, {1, 15, 12, 0}},  {{1, 15, 12, 0}, 60, {1, 15, 12, 1}},
      {{1, 31, 23, 59}, 60, {2, 1, 0, 0}},   {{2, 28, 9, 0}, 86400, {3, 1, 9, 0}},
      {{12, 31, 23, 0}, 3600, {1, 1, 0, 0}}, {{1, 1, 9, 0}, 40 * 86400.0, {2, 10, 9, 0}},
  };
  for (const auto& c : cases) {
    const auto got = balance::clockAfter(c.start, c.seconds);
    EXPECT_EQ(got.month, c.expected.month) << c.seconds;
    EXPECT_EQ(got.day, c.expected.day) << c.seconds;
    EXPECT_EQ(got.hour, c.expected.hour) << c.seconds;
    EXPECT_EQ(got.minute, c.expected.minute) << c.seconds;
  }
}

TEST(BalanceStudyTest, GameTimeReadsInTheLargestUnits) {
  // Two units are shown, the largest that fits and the one below it, and the smaller is padded to
  // two digits: 43,500 seconds read as 12 h 05 min.
  EXPECT_EQ(balance::gameTime(200), "3 min 20 s");
  EXPECT_EQ(balance::gameTime(12 * 3600 + 5 * 60), "12 h 05 min");
  EXPECT_EQ(balance::gameTime(41 * 86400 + 6 * 3600), "41 d 06 h");
}

TEST(BalanceStudyTest, AStrategyReadsBackFromItsNameAndABadKnobIsNamed) {
  struct Good {
    const char* text;
    const char* name;
    // Frames from one tap to the next at 30 frames a second: 30 / 5 = 6 and 30 / 10 = 3.
    int tapEvery;
  };
  // The name spells out the four knobs in a fixed order with defaults filled in, whatever order
  // the text used, so equal strategies have equal names.
  for (const Good& c : {Good{"taps=5", "taps=5,boosters=yes,videos=yes,buy=best", 6},
                        Good{"buy=cheapest,taps=10", "taps=10,boosters=yes,videos=yes,buy=cheapest", 3},
                        Good{"taps=1,boosters=no,videos=no", "taps=1,boosters=no,videos=no,buy=best", 30},
                        Good{"taps=30", "taps=30,boosters=yes,videos=yes,buy=best", 1}}) {
    const auto s = strategy(c.text);
    EXPECT_EQ(balance::strategyName(s), c.name) << c.text;
    EXPECT_EQ(s.tapEvery, c.tapEvery) << c.text;
    EXPECT_EQ(balance::strategyName(strategy(c.name)), c.name) << "a name reads back as itself";
  }
  struct Bad {
    const char* text;
    const char* named;
  };
  // The message quotes the faulty piece. A trailing comma leaves an empty piece, quoted as "" just
  // like an empty text, and 31 taps a second would need more than one in a frame.
  for (const Bad& c : {Bad{"taps=0", "\"taps=0\""}, Bad{"taps=31", "\"taps=31\""}, Bad{"taps=5x", "\"taps=5x\""},
                       Bad{"boosters=maybe", "\"boosters=maybe\""}, Bad{"taps=5,", "\"\""},
                       Bad{"colour=red", "\"colour=red\""}, Bad{"", "\"\""}}) {
    std::string why;
    EXPECT_FALSE(balance::parseStrategy(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.named), std::string::npos) << c.text << ": " << why;
  }
}

TEST(BalanceStudyTest, HelpListsEveryOptionAndABadOneNamesItselfAndExitsTwo) {
  auto run = [](std::vector<std::string> args) {
    // args is taken by value, so the call has its own writable copy. The pointers in argv point
    // into it, so nothing may be added to args once they are collected.
    args.insert(args.begin(), "crumbeak-balance");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return balance::balanceMain(static_cast<int>(argv.size()), argv.data());
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--help"}), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  for (const char* option : {"--strategy", "--taps-per-second", "--no-boosters", "--compare", "--jobs", "--max-hours",
                             "--seed", "--svg", "--all", "--help", "default"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // Where an option has a bad value, the message must show the two together. In the --compare case
  // the first strategy is good, so the second has to be the one reported.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--max-hours", "-1"}, "--max-hours -1"},
      {{"--seed", "1.5"}, "--seed 1.5"},
      {{"--jobs", "0"}, "--jobs 0"},
      {{"--taps-per-second", "40"}, "--taps-per-second 40"},
      {{"--svg"}, "--svg needs a value"},
      {{"--strategy", "videos=sometimes"}, "videos=sometimes"},
      {{"--compare", "taps=1", "taps=x"}, "taps=x"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.args), 2) << c.named;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
  }
}

TEST(BalanceStudyTest, StrategiesSideBySideGiveTheFiguresEachGivesAlone) {
  std::vector<balance::StudyOptions> runs;
  for (const char* s : {"taps=1", "taps=10,buy=cheapest", "boosters=no,videos=no"}) {
    balance::StudyOptions o;
    o.maxHours = 0.1;
    o.seed = 7;
    o.strategy = strategy(s);
    runs.push_back(o);
  }
  const auto together = balance::runStudies(builtAssets(), runs, 3);
  ASSERT_EQ(together.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The same options are run again alone and compared without tolerance, so state leaking
    // between runs side by side would show as a difference. Results must also come back in the
    // order of runs.
    const auto alone = balance::runStudy(builtAssets(), runs[i]);
    EXPECT_EQ(together[i].purchases, alone.purchases) << i;
    EXPECT_EQ(together[i].play.taps, alone.play.taps) << i;
    EXPECT_EQ(together[i].finalIncome, alone.finalIncome) << i;
    ASSERT_EQ(together[i].milestones.size(), alone.milestones.size()) << i;
    for (std::size_t m = 0; m < alone.milestones.size(); ++m) {
      EXPECT_EQ(together[i].milestones[m].what, alone.milestones[m].what);
      EXPECT_EQ(together[i].milestones[m].seconds, alone.milestones[m].seconds);
    }
  }
  // The knobs tell: ten taps a second tap more than one, and no boosters use none.
  EXPECT_GT(together[1].play.taps, together[0].play.taps);
  EXPECT_EQ(together[2].play.fevers + together[2].play.drinks + together[2].play.videos, 0);
  const std::string table = balance::compareTable(together, runs);
  EXPECT_NE(table.find("| first menu | 0 min "), std::string::npos) << table;
  EXPECT_NE(table.find("| taps=10,boosters=yes,videos=yes,buy=cheapest |"), std::string::npos) << table;
  for (const char* row : {"| purchases |", "| taps |", "| fevers |", "| drinks |", "| videos watched |",
                          "| interstitials |", "| final income per tap |", "| processor time |"})
    EXPECT_NE(table.find(row), std::string::npos) << row;
}

TEST(BalanceStudyTest, TheRadiosInterstitialTopUpIsMetAndCounted) {
  balance::StudyOptions o;
  o.maxHours = 0.1;
  o.topUpVideo = false;  // no video to show: the game falls back on its interstitial
  o.prepare = [](game::GameState& s) {
    // The date is set with the count because the radio's panel resets the count on a new day; with
    // an old date there would be fevers left and no top-up to test.
    s.FeverCount = 11;  // today's fevers spent
    s.Feverusemonth = 1;
    s.Feveruseday = 1;
  };
  const auto r = balance::runStudy(builtAssets(), o);
  EXPECT_GE(r.play.interstitials, 1);
  EXPECT_GE(r.play.fevers, 2) << "each interstitial gives two more fevers";
  // topUpVideo switches off only the radio's video. Each drink still has one video watched for it,
  // so the two counts must be equal.
  EXPECT_EQ(r.play.videos, r.play.drinks) << "only the drinks' videos were watched";
  EXPECT_NE(balance::summary(r, o).find("interstitials: " + std::to_string(r.play.interstitials)), std::string::npos);
}

TEST(BalanceStudyTest, AStoppedRunKeepsWhatItReachedMarkedPartial) {
  // Has to outlive the run, which is given only its address. It is atomic so that another thread
  // may set it while the run reads it.
  std::atomic<bool> stop{false};
  balance::StudyOptions o;
  o.stop = &stop;
  o.progress = [&](const balance::Progress& p) {
    if (p.seconds >= 120) stop = true;  // as Ctrl-C would, from outside the run
  };
  o.progressSeconds = 10;
  const auto r = balance::runStudy(builtAssets(), o);
  EXPECT_TRUE(r.stopped);
  // Progress is reported every 10 seconds, so the report at 120 raises the flag and about 3,600
  // frames are expected. The 1.5 seconds of slack allow 45 frames either way.
  EXPECT_NEAR(static_cast<double>(r.frames) / 30, 120, 1.5);
  EXPECT_GT(r.shareBought, 0);
  EXPECT_LT(r.shareBought, 0.1);
  EXPECT_NE(balance::summary(r, o).find("PARTIAL RUN: stopped after 2 min 00 s"), std::string::npos)
      << balance::summary(r, o);
  EXPECT_NE(balance::milestoneTable(r, false).find("first menu"), std::string::npos);
}

// The text of an SVG plot, with the room each text takes, and its lines, read back from
// the picture itself.
struct PlotReading {
  // Positions are in the picture's own units, with y growing downwards, so a box's top is the
  // smaller number.
  double width = 0, height = 0;
  struct Box {
    std::string text;
    double left, top, right, bottom;
  };
  std::vector<Box> texts;
  std::vector<std::vector<std::pair<double, double>>> lines;
  std::vector<std::pair<double, double>> badges;

  explicit PlotReading(const std::string& svg) {
    // The space in front of the name keeps x from matching inside cx, and width inside
    // stroke-width. A missing attribute gives the fallback.
    auto attr = [](const std::string& tag, const char* name, double fallback) {
      const std::regex re(std::string(" ") + name + "=\"([^\"]*)\"");
      std::smatch m;
      return std::regex_search(tag, m, re) ? std::stod(m[1]) : fallback;
    };
    auto word = [](const std::string& tag, const char* name) {
      const std::regex re(std::string(" ") + name + "=\"([^\"]*)\"");
      std::smatch m;
      return std::regex_search(tag, m, re) ? std::string(m[1]) : std::string();
    };
    // Only the first tag is searched for the picture's size, or the width of a later shape could
    // be taken for it.
    const std::string root = svg.substr(0, svg.find('>'));
    width = attr(root, "width", 0);
    height = attr(root, "height", 0);
    const double rootSize = attr(root, "font-size", 16);
    const std::regex text("<text([^>]*)>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
      // An escaped character is several letters long in the file but takes the room of one, so it
      // is cut to a single & before the letters are counted.
      const std::string tag = (*it)[1], content = std::regex_replace(std::string((*it)[2]), std::regex("&\\w+;"), "&");
      const double size = attr(tag, "font-size", rootSize), x = attr(tag, "x", 0), y = attr(tag, "y", 0);
      // A sans face's letters average well under 0.6 of its size.
      const double w = static_cast<double>(content.size()) * 0.6 * size;
      const std::string anchor = word(tag, "text-anchor");
      // x is the right end, the middle or the left end of the text by its anchor. Ten letters at
      // size 10 are 60 wide: at x = 100 they span 40 to 100, 70 to 130 or 100 to 160.
      const double left = anchor == "end" ? x - w : anchor == "middle" ? x - w / 2 : x;
      // y is the baseline, with most of the height above it: size 10 at y = 50 gives a box from 42
      // to 52.
      texts.push_back({content, left, y - 0.8 * size, left + w, y + 0.2 * size});
    }
    const std::regex polyline("<polyline[^>]* points=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
      std::vector<std::pair<double, double>> points;
      const std::string list = (*it)[1];
      const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
      for (auto p = std::sregex_iterator(list.begin(), list.end(), pair); p != std::sregex_iterator(); ++p)
        points.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
      lines.push_back(points);
    }
    // Only circles with a radius above 5 count as badges; smaller dots may lie as close together
    // as they like.
    const std::regex circle("<circle([^>]*)/>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it)
      if (attr((*it)[1], "r", 0) > 5) badges.emplace_back(attr((*it)[1], "cx", 0), attr((*it)[1], "cy", 0));
  }

  // Every text inside the picture, no two overlapping, none crossed by a line (each
  // segment walked in half-pixel steps).
  void expectReadable() const {
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    for (const auto& t : texts) {
      EXPECT_GE(t.left, 0) << t.text;
      EXPECT_LE(t.right, width) << t.text;
      EXPECT_GE(t.top, 0) << t.text;
      EXPECT_LE(t.bottom, height) << t.text;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const auto &a = texts[i], &b = texts[j];
        // Two boxes overlap only if they do so both across and down. The comparisons are strict,
        // so boxes that just touch pass.
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
            << "\"" << a.text << "\" overlaps \"" << b.text << "\"";
      }
    for (const auto& line : lines)
      for (std::size_t k = 1; k < line.size(); ++k) {
        const auto [x1, y1] = line[k - 1];
        const auto [x2, y2] = line[k];
        // Length 3 gives 7 steps, each under half a unit. The added 1 keeps the division below
        // from dividing by zero where two points coincide.
        const int steps = 1 + static_cast<int>(2 * std::hypot(x2 - x1, y2 - y1));
        for (int n = 0; n <= steps; ++n) {
          const double x = x1 + (x2 - x1) * n / steps, y = y1 + (y2 - y1) * n / steps;
          // An ASSERT stops at the first crossing, which would otherwise be reported again at each
          // step inside the box.
          for (const auto& t : texts)
            ASSERT_FALSE(x > t.left && x < t.right && y > t.top && y < t.bottom)
                << "a line crosses \"" << t.text << "\" at " << x << "," << y;
        }
      }
    for (std::size_t i = 0; i < badges.size(); ++i) {
      // Badges keep 9 from the left and right edges and 18 between centres: room for circles of
      // radius 9, which may touch but not overlap.
      EXPECT_GE(badges[i].first, 9);
      EXPECT_LE(badges[i].first, width - 9);
      for (std::size_t j = i + 1; j < badges.size(); ++j)
        EXPECT_GE(std::hypot(badges[i].first - badges[j].first, badges[i].second - badges[j].second), 18)
            << "badges " << i + 1 << " and " << j + 1 << " overlap";
    }
  }

  bool has(const std::string& text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const Box& b) { return b.text == text; });
  }
};

// A run shaped like the real one at its hardest for the labels: milestones crowded in the
// first minute, two a few minutes of a day apart, two at the far right, and a purse that
// reaches the top of the picture.
balance::StudyResult crowdedRun() {
  balance::StudyResult r;
  const double day = 86400;
  for (const auto& [seconds, what] :
       std::vector<std::pair<double, std::string>>{{12, "first menu: Fried Chicken"},
                                                   {14, "first promotion: Hand Out Flyers"},
                                                   {16, "first branch: Hongdae Station Branch"},
                                                   {58 * 60, "first staff member: Kim Minsu"},
                                                   {16.8 * 3600, "every menu at its cap"},
                                                   {17.3 * 3600, "every promotion at its cap"},
                                                   {3.8 * day, "branch 20 opened: Champs-Élysées, Paris"},
                                                   {19 * day, "every branch at its cap"},
                                                   {26 * day, "every staff member at its cap"},
                                                   {26 * day + 1, "the ending: the congratulation shows"},
                                                   {26 * day + 26, "back in the shop after the ending scene"}})
    r.milestones.push_back({seconds, what, 1e6, 3e5});
  // Each sample is 1% later than the last, which covers 26 days in about 1,470 points and still
  // leaves them close together in the first minute. The purse ends near 3.1e11, so the plot has to
  // reach past 100,000,000,000.
  for (double t = 1; t < 26 * day; t *= 1.01) r.samples.push_back({t, 5 * std::pow(t, 1.7), 5 + std::pow(t, 0.95)});
  r.endingSeconds = 26 * day + 1;
  r.finalIncome = 3e5;
  r.frames = static_cast<long>(26 * day * 30);
  return r;
}

TEST(BalanceStudyTest, APlotKeepsItsTextInsideApartAndOffTheLines) {
  const auto r = crowdedRun();
  const PlotReading plot(balance::plotSvg(r, "Crumbeak: purse and income per tap over game time (crowded)"));
  plot.expectReadable();
  if (const char* dump = std::getenv("CRUMBEAK_PLOT_DUMP")) std::ofstream(dump) << balance::plotSvg(r, "crowded");
  // Of the eleven milestones, four are firsts, four are caps and one is the ending: 4 + 4 + 1 = 9.
  // The opened branch and the return to the shop get no badge.
  EXPECT_EQ(plot.badges.size(), 9u) << "the firsts, the caps of categories and the ending";
  EXPECT_TRUE(plot.has("100,000,000,000")) << "money in the game's grouped numbers";
  EXPECT_TRUE(plot.has("19 d 00 h: every branch at its cap"));
  EXPECT_TRUE(plot.has("a branch opened"));

  std::vector<balance::StudyResult> results{r, r, r};
  // The middle run loses its ending, so its entry in the picture has to say how long it went
  // without one.
  results[1].endingSeconds.reset();
  std::vector<balance::StudyOptions> options(3);
  options[1].strategy = strategy("taps=1,boosters=no");
  options[2].strategy = strategy("buy=cheapest");
  const PlotReading compare(balance::comparePlotSvg(results, options, "Crumbeak: by strategy"));
  compare.expectReadable();
  EXPECT_TRUE(compare.has("taps=1,boosters=no,videos=yes,buy=best: no ending within 26 d 00 h"));
}

}  // namespace

/*
 * Turns the command line into a list of study options, one entry per strategy, has runStudies play
 * them, and prints the results as a summary or a comparison table. While the runs play, each hands
 * its progress from its own thread to one shared ProgressBoard, which writes to stderr so that
 * stdout holds nothing but the report. Ctrl-C sets one flag that all the runs watch, so a stopped
 * run still returns its figures. The board must outlive the runs, because their progress callbacks
 * hold a reference to it.
 */
#include "app/balance/BalanceMain.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/balance/Report.h"
#include "runtime/ReadNumber.h"

namespace balance {
namespace {

// Played when --compare names no strategy, and quoted in the help. balanceMain dereferences the
// parse of each entry unchecked, so an entry that parseStrategy refuses would be undefined
// behaviour rather than a usage error.
constexpr const char* kCompareSet[] = {
    "taps=1", "taps=5", "taps=10", "taps=5,boosters=no", "taps=5,videos=no", "taps=5,buy=cheapest",
};

// The default strategy, the compare set and the core count are put in from the values the program
// uses, so the text follows when those change. The other defaults are typed out and must be kept
// in step by hand.
std::string helpText() {
  std::string set;
  for (const char* s : kCompareSet) set += std::string(set.empty() ? "" : " ") + s;
  return "usage: crumbeak-balance [OPTION...]\n"
         "Plays a whole game of Crumbeak headless by a strategy and prints how long it took.\n"
         "\n"
         "  --strategy S         the strategy: knobs separated by commas, those left out at their default\n"
         "                       (default " +
         strategyName(Strategy{}) +
         ")\n"
         "                         taps=R             taps a second, above 0, at most 30\n"
         "                         boosters=yes|no    drink and start fevers whenever offered\n"
         "                         videos=yes|no      watch every video to its end, or close it at once\n"
         "                         buy=best|cheapest  the most income per price first, or the lowest price\n"
         "  --taps-per-second R  the same as taps=R (default 5)\n"
         "  --no-boosters        the same as boosters=no\n"
         "  --compare [S...]     play several strategies at once, one per core, into one table\n"
         "                       (default set: " +
         set +
         ")\n"
         "  --jobs N             strategies played at once with --compare (default: the cores, " +
         std::to_string(std::max(1u, std::thread::hardware_concurrency())) +
         ")\n"
         "  --max-hours H        give up after H hours of game time, above 0, at most 1000000 (default 5000)\n"
         "  --seed N             the game's random seed, a whole number above 0 (default 1)\n"
         "  --svg FILE           plot purse and income per tap (with --compare: each strategy's income)\n"
         "  --all                every milestone in the table, each item's cap too (default: the firsts,\n"
         "                       the branches, each category complete, the ending)\n"
         "  --help               this text\n"
         "\n"
         "A live progress line shows on a terminal (plain lines otherwise). Ctrl-C ends the run and\n"
         "prints what was reached, marked as partial. Exit status: 0 when the game was played back\n"
         "into the shop after its ending, 1 when not (or on an error), 2 on a bad command line,\n"
         "130 when stopped by Ctrl-C.\n";
}

// Hands back the exit status for a bad command line, so that a caller can report and leave in one
// statement.
int usage(const std::string& why) {
  std::cerr << "crumbeak-balance: " << why << "\ntry crumbeak-balance --help\n";
  return 2;
}

// Past this a run's frames would not fit in its count (and no game lasts a fraction of it).
constexpr rt::NumberRule kHours{.lo = 0, .hi = 1e6, .aboveLo = true};
constexpr std::uint64_t kMaxJobs = 1024;

// Set by the signal handler and read by the runs through StudyOptions::stop. Nothing clears it, so
// one Ctrl-C ends all the runs of a comparison.
std::atomic<bool> interrupted{false};

// Does no more than set the flag, since printing or locking is not allowed in a signal handler.
extern "C" void onInterrupt(int /*signal*/) {
  interrupted = true;
}

// The runs' progress, told on one line rewritten in place on a terminal, or as a plain line
// for each run every game day otherwise. Runs report from their own threads.
class ProgressBoard {
 public:
  // The sizes come from the member names_, not from the parameter, which has been moved from by
  // then. This relies on names_ being declared before last_ and history_.
  ProgressBoard(std::vector<std::string> names, bool live)
      : names_(std::move(names)), live_(live), last_(names_.size()), history_(names_.size()), start_(Clock::now()) {}

  // The lock covers the write to stderr as well as the shared vectors, so lines from different
  // runs cannot mix.
  void report(std::size_t run, const Progress& p) {
    const std::lock_guard lock(mutex_);
    const Progress was = last_[run];
    last_[run] = p;
    // The pace: the share bought over the last half minute (the last levels come slowest).
    const double at = elapsed();
    auto& h = history_[run];
    // Samples are kept at least half a second apart. The front is dropped only while the one
    // behind it is itself 30 seconds old, so the front still spans the whole window: with samples
    // at 0, 10 and 31 and the time now 45, 0 goes and 10 stays.
    if (h.empty() || at - h.back().first >= 0.5) h.emplace_back(at, p.shareBought);
    while (h.size() > 1 && at - h[1].first >= kPaceSeconds) h.pop_front();
    if (!live_) {
      // True when this report crosses into a new game day: from 85800 to 86400 seconds the day
      // number goes from 0 to 1, and a line is printed.
      if (std::floor(p.seconds / 86400) > std::floor(was.seconds / 86400))
        std::cerr << "crumbeak-balance: " << prefix(run) << line(run, p) << "\n";
      return;
    }
    const auto now = Clock::now();
    // At most four redraws a second, counted over all runs together. A report skipped here is not
    // lost: its figures are already stored, and the next redraw shows them.
    if (now - shown_ < std::chrono::milliseconds(250)) return;
    shown_ = now;
    std::string text = liveLine();
    // Wider than the terminal, the line would wrap and no longer be rewritten in place.
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1 && text.size() >= size.ws_col)
      text.resize(size.ws_col - 1);
    // The escape sequence erases what a longer earlier line left to the right of the new text.
    std::cerr << "\r" << text << "\x1b[K" << std::flush;
  }

  // Wipes the live line so that the report starts on an empty one; call it once the runs have
  // ended, or a late report would draw the line again.
  void finish() {
    const std::lock_guard lock(mutex_);
    if (live_) std::cerr << "\r\x1b[K" << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::string prefix(std::size_t run) const { return names_.size() > 1 ? names_[run] + ": " : ""; }
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  // The time left at the pace of the last half minute: a low guess, since the last levels
  // are the dearest.
  std::string line(std::size_t run, const Progress& p) const {
    const auto left = secondsLeft(run, p);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s, %.1f %% of the levels bought, at least %s left", gameTime(p.seconds).c_str(),
                  100 * p.shareBought, left ? gameTime(*left).c_str() : "?");
    return names_.size() > 1 ? buf : std::string(buf) + ", income per tap " + std::to_string(std::lround(p.income));
  }

  // Wall-clock seconds, not game time. If the share rose from 0.20 to 0.35 in 30 seconds, the pace
  // is 0.005 a second and the remaining 0.65 takes 130 seconds. Empty when nothing was bought
  // within the window, which also keeps the division away from a zero pace.
  std::optional<double> secondsLeft(std::size_t run, const Progress& p) const {
    const auto& h = history_[run];
    if (p.shareBought >= 1) return 0.0;
    if (h.empty() || p.shareBought <= h.front().second || elapsed() <= h.front().first) return std::nullopt;
    const double pace = (p.shareBought - h.front().second) / (elapsed() - h.front().first);
    return (1 - p.shareBought) / pace;
  }

  // Several runs share one line: each run's share by its number, and the longest time left.
  std::string liveLine() const {
    if (names_.size() == 1) return line(0, last_[0]);
    std::string text = "strategies";
    std::optional<double> longest = 0.0;
    for (std::size_t i = 0; i < last_.size(); ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %zu:%.0f%%", i + 1, 100 * last_[i].shareBought);
      text += buf;
      const auto left = secondsLeft(i, last_[i]);
      // One run without an estimate makes the total unknown, and it stays so for the rest of the
      // loop. A run still waiting for its turn has no history, so the line then shows "?".
      longest = left && longest ? std::optional(std::max(*left, *longest)) : std::nullopt;
    }
    return text + " of the levels bought, at least " + (longest ? gameTime(*longest) : std::string("?")) + " left";
  }

  std::vector<std::string> names_;
  bool live_;
  std::vector<Progress> last_;
  std::vector<std::deque<std::pair<double, double>>> history_;  // wall seconds, share bought
  Clock::time_point start_, shown_{};
  static constexpr double kPaceSeconds = 30;
  std::mutex mutex_;
};

bool writeFile(const std::string& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // Closing flushes the buffer, so a full disk shows up in the test below instead of going
  // unnoticed.
  out.close();
  if (out) return true;
  std::cerr << "crumbeak-balance: cannot write " << file << "\n";
  return false;
}

std::string plotTitle(const StudyResult& r, const Strategy& s) {
  // The built flags start true and turn false when a bar button opened no panel, so the title says
  // "no boosters" also when the strategy wanted them but neither was there.
  const bool boosted = s.boosters && (r.play.radioBuilt || r.play.drinksBuilt);
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.3g", s.tapsPerSecond());
  return std::string("Crumbeak: purse and income per tap over game time (") + rate + " taps a second, " +
         (boosted ? "boosters used" : "no boosters") + (s.buying == Buying::Cheapest ? ", cheapest first" : "") +
         (s.videos ? "" : ", videos closed") + ")" +
         (r.stopped ? " PARTIAL: stopped at " + gameTime(static_cast<double>(r.frames) / 30) : "");
}

}  // namespace

int balanceMain(int argc, char** argv) {
  StudyOptions o;
  std::string svgFile;
  bool all = false, compare = false;
  std::vector<Strategy> compared;
  // hardware_concurrency may return 0 when the count is unknown.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--taps-per-second" || arg == "--max-hours" || arg == "--svg" || arg == "--seed" ||
                            arg == "--strategy" || arg == "--jobs";
    // Checked before any branch runs, so each argv[++i] below stays within the arguments.
    if (takesValue && i + 1 >= argc) return usage(arg + " needs a value");
    std::string why;
    const std::string value = takesValue ? argv[i + 1] : "";
    if (arg == "--help" || arg == "-h") {
      std::cout << helpText();
      return 0;
    } else if (arg == "--taps-per-second") {
      const auto v = rt::readNumber(argv[++i], kTapRate);
      if (!v) return usage("--taps-per-second " + value + ": takes " + rt::describe(kTapRate));
      // The rate becomes a whole number of frames between taps, so not every rate is met exactly:
      // 5 gives 6 frames, while 7 gives 4 frames, which is 7.5 taps a second.
      o.strategy.tapEvery = std::max(1, static_cast<int>(std::lround(30 / *v)));
    } else if (arg == "--no-boosters") {
      o.strategy.boosters = false;
    } else if (arg == "--strategy") {
      const auto s = parseStrategy(argv[++i], why);
      if (!s) return usage("--strategy " + why);
      // Replaces the whole strategy, knobs left out included. Order therefore matters:
      // --no-boosters before --strategy taps=10 is undone, after it it holds.
      o.strategy = *s;
    } else if (arg == "--compare") {
      compare = true;
      // Looks one argument ahead and stops before the next that begins with two dashes, leaving
      // that one to the outer loop.
      for (; i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0; ++i) {
        const auto s = parseStrategy(argv[i + 1], why);
        if (!s) return usage("--compare " + why);
        compared.push_back(*s);
      }
    } else if (arg == "--jobs") {
      const auto v = rt::readWholeNumber(argv[++i], 1, kMaxJobs);
      if (!v) return usage("--jobs " + value + ": takes " + rt::describeWhole(1, kMaxJobs));
      jobs = static_cast<unsigned>(*v);
    } else if (arg == "--max-hours") {
      const auto v = rt::readNumber(argv[++i], kHours);
      if (!v) return usage("--max-hours " + value + ": takes " + rt::describe(kHours));
      o.maxHours = *v;
    } else if (arg == "--svg") {
      svgFile = argv[++i];
    } else if (arg == "--seed") {
      const auto v = rt::readWholeNumber(argv[++i], 1);
      if (!v) return usage("--seed " + value + ": takes " + rt::describeWhole(1));
      o.seed = *v;
    } else if (arg == "--all") {
      all = true;
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (compare && compared.empty())
    for (const char* text : kCompareSet) {
      std::string why;
      compared.push_back(*parseStrategy(text, why));
    }
  std::vector<StudyOptions> runs;
  if (compare) {
    for (const Strategy& s : compared) {
      // Each run shares the seed and the hour limit, so the strategies differ in nothing else; one
      // given by --strategy is not used here.
      runs.push_back(o);
      runs.back().strategy = s;
    }
  } else {
    runs.push_back(o);
  }
  std::vector<std::string> names;
  names.reserve(runs.size());
  for (const auto& r : runs) names.push_back(strategyName(r.strategy));
  ProgressBoard board(names, isatty(STDERR_FILENO) != 0);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The index is captured by value, as each run must keep its own number after the loop has
    // moved on.
    runs[i].progress = [&board, i](const Progress& p) { board.report(i, p); };
    runs[i].stop = &interrupted;
  }
  std::signal(SIGINT, onInterrupt);
  try {
    const auto assets = rt::AssetCatalog::load(rt::defaultAssetRoot());
    const std::vector<StudyResult> results = runStudies(assets, runs, jobs);
    board.finish();
    // With the runs over, nothing reads the flag any more; the default action lets Ctrl-C end the
    // program while it prints.
    std::signal(SIGINT, SIG_DFL);
    bool stopped = false, finished = true;
    for (const auto& r : results) {
      stopped = stopped || r.stopped;
      finished = finished && r.play.backInShop;
    }
    if (compare) {
      if (stopped) std::cout << "PARTIAL RUN: stopped by Ctrl-C; the figures are those reached\n\n";
      std::cout << compareTable(results, runs);
      if (!svgFile.empty() &&
          !writeFile(svgFile, comparePlotSvg(results, runs,
                                             std::string("Crumbeak: income per tap over game time, by strategy") +
                                                 (stopped ? " PARTIAL" : ""))))
        return 1;
    } else {
      std::cout << summary(results[0], runs[0]) << "\n" << milestoneTable(results[0], all);
      // The tables are already out by now, so a plot that cannot be written costs the exit status
      // but not the figures.
      if (!svgFile.empty() && !writeFile(svgFile, plotSvg(results[0], plotTitle(results[0], runs[0].strategy))))
        return 1;
    }
    // Tested first, because a stopped run has usually not finished either and would otherwise
    // return 1.
    if (stopped) return 130;
    return finished ? 0 : 1;
  } catch (const rt::AssetError& e) {
    std::cerr << "crumbeak-balance: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace balance

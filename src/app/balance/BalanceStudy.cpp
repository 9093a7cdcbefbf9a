/*
 * Plays the game headless, frame by frame, and records how a strategy fares. In runStudy the
 * player acts before each frame, then the state is read for milestones, samples, progress and a
 * stop request; totals are filled in after the loop, so a stopped run still gives a usable result.
 * The watch starts from the first frame in the shop and finds purchases by comparing levels.
 * runStudies spreads such runs over threads that share only the assets and a counter, each run
 * having its own game and storage.
 */
#include "app/balance/BalanceStudy.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <thread>

#include "runtime/DiscardingCanvas.h"
#include "runtime/Numbers.h"
#include "text/TextTables.h"

namespace balance {
namespace {

// The save slot, kept in memory. The game offers a save every ten seconds of game time and
// whenever a page closes; building and checking one costs more than the frames between, and
// nobody reads them here, so only one offer in kSaveSample is taken (the game's own check
// of each save taken still runs).
class MemoryStorage : public rt::Storage {
 public:
  static constexpr long kSaveSample = 360;
  // Takes the first offer and then every 360th: at one offer per ten seconds that is about one
  // save per hour of game time.
  bool wantsWrite(const std::string& /*slot*/) override { return offers_++ % kSaveSample == 0; }
  std::optional<std::string> read(const std::string& slot) const override {
    const auto it = slots_.find(slot);
    if (it == slots_.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& slot, const std::string& data) override {
    slots_[slot] = data;
    return true;
  }
  std::optional<std::string> keepAside(const std::string& slot) override {
    slots_.erase(slot);
    return slot + ".unreadable";
  }

 private:
  std::map<std::string, std::string> slots_;
  long offers_ = 0;
};

const char* categoryName(game::Category c) {
  switch (c) {
    case game::Category::Menu:
      return "menu";
    case game::Category::Promotion:
      return "promotion";
    case game::Category::Staff:
      return "staff member";
    case game::Category::Branch:
      return "branch";
  }
  return "item";
}

// Names for the report, in English whatever the game shows; "#" breaks become spaces.
std::string plainName(const game::TextTables& english, game::ItemId id) {
  std::string name = english.chickenmenu[id];
  for (char& c : name)
    if (c == '#') c = ' ';
  return name;
}

bool allOfCategoryAtCap(const game::GameState& s, game::Category c) {
  const auto& info = game::categoryInfo(c);
  for (int i = 0; i < info.count; ++i)
    if (game::belowCap(s, info.first + i)) return false;
  return true;
}

// Watches the shop's levels and notes the milestones as they fall.
class MilestoneWatch {
 public:
  MilestoneWatch() { game::buildTextTables(english_, 1); }

  // Sets the baseline, so levels already held count neither as purchases nor as part of what is
  // left to buy. Must run before the first look().
  void start(const game::GameState& s) {
    levels_ = s.meunlevel;
    income_ = s.goldincome;
    game::forEachItem([&](game::ItemId id) { toBuy_ += std::max(0.0, game::capOf(s, id) - s.meunlevel[id]); });
  }

  double shareBought(const StudyResult& r) const {
    return toBuy_ > 0 ? std::min(1.0, static_cast<double>(r.purchases) / toBuy_) : 0;
  }

  // Called every frame, so it leaves early on an unchanged income. Otherwise it compares each item
  // with its remembered level and adds the difference, so a jump from 2 to 5 counts as three
  // purchases.
  void look(const game::GameState& s, double seconds, StudyResult& r) {
    if (rt::eq(s.goldincome, income_)) return;  // only a purchase changes the income
    income_ = s.goldincome;
    game::forEachItem([&](game::ItemId id) {
      const double was = levels_[id], now = s.meunlevel[id];
      if (rt::eq(was, now)) return;
      levels_[id] = now;
      r.purchases += static_cast<long>(std::lround(now - was));
      const auto c = game::categoryOf(id);
      auto note = [&](std::string what) {
        r.milestones.push_back({seconds, std::move(what), s.goldinhave, s.goldincome});
      };
      const auto ci = static_cast<std::size_t>(c);
      // Item 301 never counts as the first branch. The first other branch is noted here alone;
      // later ones take the path below, where 303 becomes "branch 3".
      if (!firstSeen_[ci] && rt::ge(now, 1) && !(c == game::Category::Branch && id == 301)) {
        firstSeen_[ci] = true;
        note(std::string("first ") + categoryName(c) + ": " + plainName(english_, id));
      } else if (c == game::Category::Branch && rt::lt(was, 1) && rt::ge(now, 1)) {
        note("branch " + std::to_string(id - 300) + " opened: " + plainName(english_, id));
      }
      if (!game::belowCap(s, id)) {
        note(plainName(english_, id) + " at its cap");
        if (allOfCategoryAtCap(s, c)) note(std::string("every ") + categoryName(c) + " at its cap");
      }
    });
  }

 private:
  game::TextTables english_;
  decltype(game::GameState::meunlevel) levels_{};
  double income_ = 0;
  double toBuy_ = 0;
  std::array<bool, 4> firstSeen_{};
};

// The processor time of this thread: a run's own, however many others share the machine.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

// Works in whole minutes from the start: 23:50 on 28 February plus 1200 seconds is minute 1450,
// giving 00:10 and one day to step, to 1 March. February has 28 days in this table, whose unused
// entry 0 lets months count from 1.
rt::ClockReading clockAfter(rt::ClockReading start, double seconds) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  long minutes = start.hour * 60L + start.minute + static_cast<long>(seconds / 60);
  rt::ClockReading c = start;
  c.hour = static_cast<int>((minutes / 60) % 24);
  c.minute = static_cast<int>(minutes % 60);
  for (long days = minutes / (24 * 60); days > 0; --days) {
    if (++c.day > kDays[c.month]) {
      c.day = 1;
      c.month = c.month % 12 + 1;
    }
  }
  return c;
}

StudyResult runStudy(const rt::AssetCatalog& assets, const StudyOptions& o) {
  const double cpuStart = threadCpuSeconds();
  // Declared before the game that holds a pointer to it, so it is destroyed after the game.
  MemoryStorage storage;
  sim::Options so;
  so.seed = o.seed;
  so.clock = o.clockStart;
  so.storage = &storage;
  sim::HeadlessGame game(assets, so);
  game.ads().secondaryAvailable = o.topUpVideo;
  rt::DiscardingCanvas canvas;
  Player player(game, o.strategy);
  MilestoneWatch watch;
  StudyResult r;

  // Game time runs at 30 frames a second, so 5000 hours are 540 million frames.
  const long maxFrames = static_cast<long>(o.maxHours * 3600 * 30);
  const long sampleFrames = std::max(1L, std::lround(o.sampleSeconds * 30));
  const long progressFrames = std::max(1L, std::lround(o.progressSeconds * 30));
  bool prepared = false;
  bool wasInShop = false;
  for (long f = 0; f < maxFrames && !player.finished(); ++f) {
    player.beforeFrame();
    game.frames(1, canvas);
    const long frame = game.world().frame();
    const double seconds = static_cast<double>(frame) / 30;
    game::GameState& s = game.state();
    const bool inShop = game.world().room().name == game::kMainRoom;
    if (inShop && !prepared) {
      prepared = true;
      if (o.prepare) o.prepare(s);
      // Started after prepare has changed the state, so levels granted there are not taken for
      // purchases.
      watch.start(s);
    }
    if (prepared) watch.look(s, seconds, r);
    if (!r.endingSeconds && game.world().countKind("EndingPanel") > 0) {
      r.endingSeconds = seconds;
      r.milestones.push_back({seconds, "the ending: the congratulation shows", s.goldinhave, s.goldincome});
    }
    // True only on the frame that enters the shop, not on those spent there.
    if (r.endingSeconds && inShop && !wasInShop)
      r.milestones.push_back({seconds, "back in the shop after the ending scene", s.goldinhave, s.goldincome});
    wasInShop = inShop;
    // Reckoned from the start each time rather than added up, so rounding to minutes does not
    // build up.
    if (frame % 30 == 0) game.clock().reading = clockAfter(o.clockStart, seconds);
    // Each second in the first ten minutes too: the plot's time axis gives them room.
    if (frame % sampleFrames == 0 || (frame < 18000 && frame % 30 == 0))
      r.samples.push_back({seconds, s.goldinhave, s.goldincome});
    if (frame % 3000 == 0) game.audio().takeEvents();  // nobody listens; keep the log short
    if (o.progress && frame % progressFrames == 0) o.progress({seconds, watch.shareBought(r), s.goldincome});
    // Polled once per game second. Relaxed order is enough, as the flag carries no other data
    // between the threads.
    if (o.stop && frame % 30 == 0 && o.stop->load(std::memory_order_relaxed)) {
      r.stopped = true;
      break;
    }
  }
  const game::GameState& s = game.state();
  r.shareBought = watch.shareBought(r);
  // A closing sample, so the curves reach the end even when it falls between two sampling points.
  r.samples.push_back({static_cast<double>(game.world().frame()) / 30, s.goldinhave, s.goldincome});
  r.play = player.log();
  r.frames = game.world().frame();
  r.finalIncome = s.goldincome;
  r.finalLevels = s.meunlevel;
  r.allAtCap = game::allAtCap(s);
  r.cpuSeconds = threadCpuSeconds() - cpuStart;
  if (o.progress) o.progress({static_cast<double>(r.frames) / 30, r.shareBought, r.finalIncome});
  return r;
}

std::vector<StudyResult> runStudies(const rt::AssetCatalog& assets, const std::vector<StudyOptions>& options,
                                    unsigned jobs) {
  std::vector<StudyResult> results(options.size());
  std::vector<std::exception_ptr> failures(options.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to one thread. Each thread writes only the slots of
    // its own indexes, so results and failures need no lock and keep the order of the options.
    for (std::size_t i; (i = next++) < options.size();) {
      try {
        results[i] = runStudy(assets, options[i]);
      } catch (...) {
        // An exception leaving a thread function would end the process, so it is kept until all
        // threads are joined.
        failures[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  // Six options with eight jobs start six threads; an empty list still starts one, which finds
  // nothing to do.
  for (unsigned t = 0; t < std::max(1u, std::min<unsigned>(jobs, options.size())); ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  // The first failure in option order is thrown again, and the results of the other runs are
  // dropped with it.
  for (const auto& f : failures)
    if (f) std::rethrow_exception(f);
  return results;
}

}  // namespace balance

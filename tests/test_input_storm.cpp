// Thousands of random player events through the simulator: taps anywhere (off the canvas
// and at points that are not numbers too), clicks on whatever is on screen, every way of
// leaving, waits long enough for the periodic save, restarts. After every command the game
// must hold together: the purse finite and not negative, levels within their caps, no
// covered-screen flag without something covering it, no kind past the count a save may
// hold, every save written reads back, and no save refused because the game reached a
// state its own reader would not take.
#include <fstream>
#include <random>
#include <sstream>

#include "GameFixture.h"
#include "app/sim/Simulator.h"
#include "core/Catalogue.h"
#include "core/SaveFailedNotice.h"
#include "core/SaveGame.h"

namespace {

using testing_support::builtAssets;
using testing_support::freshDir;

class Storm {
 public:
  explicit Storm(std::uint64_t seed) : rnd_(seed), dir_(freshDir("storm")) {
    sim::Options o;
    o.saveDir = dir_;
    o.seed = seed;
    sim_ = std::make_unique<sim::Simulator>(builtAssets(), o, out_);
  }
  ~Storm() {
    sim_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // One random command; returns it, as a script line, for the failure message.
  std::string step() {
    const std::string line = pick();
    sim_->run(line);
    out_.str("");
    if (game().device().quitRequested) {
      // The player chose to quit: the game starts again on what it saved.
      game().device().quitRequested = false;
      sim_->run("restart");
      return line + " (quit, restart)";
    }
    return line;
  }

  // What must hold after every command; empty when it does.
  std::string broken() {
    const auto& s = game().state();
    if (!std::isfinite(s.goldinhave) || s.goldinhave < 0 || s.goldinhave > game::kMaxPurse)
      return "the purse is " + std::to_string(s.goldinhave);
    std::string level;
    game::forEachItem([&](game::ItemId id) {
      if (s.meunlevel[id] < 0 || s.meunlevel[id] > game::capOf(s, id))
        level = "item " + std::to_string(id) + " at level " + std::to_string(s.meunlevel[id]);
    });
    if (!level.empty()) return level;
    if (rt::truthy(s.backpanonoff)) {
      bool covered = false;
      for (const char* kind : {"PanelBackdrop", "BusinessHub", "PurchasePage", "InfoBook", "RadioPanel", "DrinksPanel",
                               "ExitDialog", "FeverMode", "IntroScreen", "EndingScene", "EndingPanel"})
        covered = covered || world().countKind(kind) > 0;
      if (!covered) return "backpanonoff is 1 with nothing covering the shop";
    }
    for (const rt::Element* e : world().elements())
      if (world().countKind(e->kind()) > world().kinds().maxCount(e->kind()))
        return "more " + e->kind() + " elements than a save may hold";
    // The disk never fails here: a notice means the game refused its own save.
    if (game::saveFailureShown(world())) return "a save was refused (the reason is on standard error)";
    std::error_code ec;
    const auto slot = dir_ / "savegame";
    const auto stamp = std::filesystem::last_write_time(slot, ec);
    if (!ec && stamp != lastSave_) {
      lastSave_ = stamp;
      ++saves_;
      try {
        game::verifySave(world(), *game().storage().read("savegame"));
      } catch (const rt::SnapshotError& e) {
        return std::string("a save written does not read back: ") + e.what();
      }
    }
    return {};
  }
  int saves() const { return saves_; }

 private:
  sim::HeadlessGame& game() { return sim_->game(); }
  rt::World& world() { return game().world(); }

  double chance() { return std::uniform_real_distribution<double>(0, 1)(rnd_); }
  int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rnd_); }

  // A canvas coordinate: mostly on the canvas, sometimes far off it or not a number.
  std::string coordinate(double size) {
    const double c = chance();
    if (c < 0.8) return std::to_string(std::uniform_real_distribution<double>(-10, size + 10)(rnd_));
    if (c < 0.9) return std::to_string(std::uniform_real_distribution<double>(-1e6, 1e6)(rnd_));
    static const char* const kOdd[] = {"nan", "inf", "-inf", "1e308", "-1e308", "-nan"};
    return kOdd[upTo(5)];
  }
  std::string point() { return coordinate(rt::kCanvasWidth) + " " + coordinate(rt::kCanvasHeight); }

  std::string pick() {
    // The way back into the shop after a restart is walked, not stormed: the storm is
    // for the shop.
    const std::string& room = world().room().name;
    if (room == game::kStartRoom) return "frames 200";
    if (room == game::kIntroRoom && chance() < 0.8 && world().countKind("IntroNextButton") > 0)
      return "click IntroNextButton";
    const double c = chance();
    if (c < 0.30) return "tap " + point();
    if (c < 0.38) return "pressat " + point();
    if (c < 0.46) return "releaseat " + point();
    if (c < 0.50) return "moveto " + point();
    if (c < 0.72) {
      // A click on something on screen, as a finger would find it.
      const auto live = world().elements();
      const rt::Element* e = live[upTo(static_cast<int>(live.size()) - 1)];
      int index = 0;
      for (const rt::Element* other : world().byKind(e->kind())) {
        if (other == e) break;
        index += other->alive() ? 1 : 0;
      }
      return "click " + e->kind() + " " + std::to_string(index);
    }
    if (c < 0.955) return "frames " + std::to_string(1 + upTo(6));
    if (c < 0.96) return "frames " + std::to_string(150 + upTo(150));  // the periodic save
    if (c < 0.975) return "back";
    if (c < 0.98) return "enter";
    if (c < 0.985) return "closewindow";
    if (c < 0.993) return "set goldinhave " + std::to_string(upTo(1) ? 9007199254740000.0 : 1e9);
    if (c < 0.997)
      return "clock 2026-0" + std::to_string(1 + upTo(8)) + "-1" + std::to_string(upTo(8)) + " 1" +
             std::to_string(upTo(9)) + ":3" + std::to_string(upTo(9));
    return "restart";
  }

  std::mt19937_64 rnd_;
  std::filesystem::path dir_;
  std::ostringstream out_;
  std::unique_ptr<sim::Simulator> sim_;
  std::filesystem::file_time_type lastSave_{};
  int saves_ = 0;
};

TEST(InputStorm, ThousandsOfRandomEventsKeepTheGameWholeAndEverySaveReadable) {
  constexpr int kSteps = 1000;
  int saves = 0;
  for (std::uint64_t seed : {11u, 12u}) {
    Storm storm(seed);
    testing::internal::CaptureStderr();
    std::string failure;
    std::vector<std::string> recent;
    for (int i = 0; i < kSteps && failure.empty(); ++i) {
      recent.push_back(storm.step());
      if (recent.size() > 12) recent.erase(recent.begin());
      if (const auto what = storm.broken(); !what.empty()) failure = "step " + std::to_string(i) + ": " + what;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    std::string lastCommands;
    for (const auto& line : recent) lastCommands += "\n  " + line;
    EXPECT_EQ(failure, "") << "seed " << seed << ", the last commands:" << lastCommands;
    EXPECT_EQ(said.find("would not read back"), std::string::npos) << "seed " << seed << ": " << said.substr(0, 2000);
    saves += storm.saves();
  }
  EXPECT_GT(saves, 20) << "the storm reached the save points";
}

}  // namespace

// One frame of the shop while the boosters run, on SDL's software renderer: the buff alone
// (its clock and the drink button's glow), a fever alone with no taps (the fever scene's
// full-canvas picture and its turning 900-pixel light), and a fever inside the buff under
// ten taps a second. The fever also with its caches emptied before each frame, as the
// window finds them after its sleep while other programs ran.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/HeadlessGame.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace {

const rt::AssetCatalog& assets() {
  static const auto a = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return a;
}

class Session {
 public:
  Session() {
    sim::Options o;
    o.saveDir = std::filesystem::temp_directory_path() / "crumbeak-bench-boosters";
    std::filesystem::remove_all(o.saveDir);
    o.seed = 11;
    game_ = std::make_unique<sim::HeadlessGame>(assets(), o);
    game_->frames(201);
    for (int page = 0; page < 5; ++page) click("IntroNextButton");
    game_->frames(150);  // the drinks' first wait
  }
  // Starts again whichever booster has ended, with the day's counts and waits reset.
  void keepRunning(bool buff, bool fever) {
    auto& s = game_->state();
    if (buff && game_->world().countKind("BuffMode") == 0) {
      s.dbtime = -1;
      s.DrinkCount = 1;
      s.Drinkreset.fill(0);
      click("DrinkButton");
      click("DrinkSlotButton");
    }
    if (fever && game_->world().countKind("FeverMode") == 0) {
      s.dftime = -1;
      s.FeverCount = 1;
      click("RadioButton");
      click("RadioStartButton");
    }
  }
  // With taps, ten a second: a press every third frame, released on the next.
  void step(rt::Canvas& canvas, bool taps) {
    if (!taps) {
      game_->world().runFrame(canvas);
      return;
    }
    if (frame_ % 3 == 0) game_->world().pointerDown(300 + frame_ % 50, 520);
    if (frame_ % 3 == 1) game_->world().pointerUp(300 + frame_ % 50, 520);
    game_->world().runFrame(canvas);
    ++frame_;
  }

 private:
  void click(const std::string& kind) {
    const auto at = sim::canvasCentre(game_->world(), kind, 0);
    if (!at) throw std::runtime_error("no " + kind);
    game_->world().pointerDown(at->first, at->second);
    game_->frame();
    game_->world().pointerUp(at->first, at->second);
    game_->frames(4);
  }
  std::unique_ptr<sim::HeadlessGame> game_;
  long frame_ = 0;
};

struct Boosters {
  bool buff, fever, taps;
  bool coldCaches = false;
};

// Writes a buffer larger than the processor's caches, which pushes out what they held.
void emptyCaches() {
  static std::vector<unsigned char> junk(64u << 20);
  for (std::size_t i = 0; i < junk.size(); i += 64) ++junk[i];
  benchmark::DoNotOptimize(junk.data());
}

// A booster that has ended starts again outside the timing.
void frames(benchmark::State& st, Boosters b) {
  Session s;
  platform::OffscreenCanvas canvas(assets());
  for (auto _ : st) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop only counts
    st.PauseTiming();
    s.keepRunning(b.buff, b.fever);
    if (b.coldCaches) emptyCaches();
    st.ResumeTiming();
    s.step(canvas, b.taps);
  }
}

void BM_SoftwareBuff(benchmark::State& st) {
  frames(st, {true, false, true});
}
void BM_SoftwareFeverIdle(benchmark::State& st) {
  frames(st, {false, true, false});
}
void BM_SoftwareFeverIdleColdCaches(benchmark::State& st) {
  frames(st, {false, true, false, true});
}
void BM_SoftwareFeverInsideTheBuff(benchmark::State& st) {
  frames(st, {true, true, true});
}

BENCHMARK(BM_SoftwareBuff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFeverIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFeverIdleColdCaches)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFeverInsideTheBuff)->Unit(benchmark::kMicrosecond);

}  // namespace

// One whole frame of the main screen: idle, and under hard tapping (ten taps a second
// for a minute, so dozens of pieces with trails), for the logic alone (drawing into a
// canvas that discards), the recording canvas, SDL's software renderer and the window's own
// canvas (which paints only what changed); and what a save costs the game thread, at ten
// taps a second and at 500.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/sim/HeadlessGame.h"
#include "core/SaveGame.h"
#include "platform/FileStorage.h"
#include "platform/SaveWriter.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/DiscardingCanvas.h"
#include "screens/main/FlyingPiece.h"
#include "screens/main/TapMark.h"

namespace {

using rt::DiscardingCanvas;

const rt::AssetCatalog& assets() {
  static const auto a = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return a;
}

struct Session {
  std::unique_ptr<sim::HeadlessGame> game;
  long frame = 0;
  bool tapping;
  int storm;  // taps a second beyond hard tapping, each frame its share

  explicit Session(bool hardTapping, int stormTaps = 0, rt::Storage* storage = nullptr)
      : tapping(hardTapping), storm(stormTaps) {
    sim::Options o;
    o.saveDir = std::filesystem::temp_directory_path() / "crumbeak-bench";
    std::filesystem::remove_all(o.saveDir);
    o.seed = 11;
    o.storage = storage;
    game = std::make_unique<sim::HeadlessGame>(assets(), o);
    game->frames(201);
    for (int page = 0; page < 5; ++page) {
      const auto* next = game->world().byKind("IntroNextButton").front();
      game->world().pointerDown(next->x, next->y);
      game->frame();
      game->world().pointerUp(next->x, next->y);
      game->frames(4);
    }
    game->frames(2);
  }
  // Ten taps a second: a press every third frame, released on the next.
  void input() {
    for (long t = frame * storm / 30; t < (frame + 1) * storm / 30; ++t) {
      game->world().pointerDown(260 + double(t % 80), 480 + double(t % 60));
      game->world().pointerUp(260 + double(t % 80), 480 + double(t % 60));
    }
    if (!tapping) return;
    if (frame % 3 == 0) game->world().pointerDown(300 + frame % 50, 520);
    if (frame % 3 == 1) game->world().pointerUp(300 + frame % 50, 520);
  }
  void warmUp(rt::Canvas& canvas) {
    for (int i = 0; i < 1800; ++i) step(canvas);  // a minute of play
  }
  void step(rt::Canvas& canvas) {
    input();
    game->world().runFrame(canvas);
    ++frame;
  }
};

template <class MakeCanvas>
void frameBenchmark(benchmark::State& st, bool tapping, MakeCanvas make) {
  Session s(tapping);
  auto canvas = make();
  s.warmUp(*canvas);
  for (auto _ : st) s.step(*canvas);
  st.counters["pieces"] = s.game->world().count<game::FlyingPiece>();
  st.counters["elements"] = static_cast<double>(s.game->world().elements().size());
}

void BM_LogicIdle(benchmark::State& st) {
  frameBenchmark(st, false, [] { return std::make_unique<DiscardingCanvas>(); });
}
void BM_LogicHardTapping(benchmark::State& st) {
  frameBenchmark(st, true, [] { return std::make_unique<DiscardingCanvas>(); });
}
void BM_RecordingIdle(benchmark::State& st) {
  frameBenchmark(st, false, [] { return std::make_unique<platform::RecordingCanvas>(); });
}
void BM_RecordingHardTapping(benchmark::State& st) {
  frameBenchmark(st, true, [] { return std::make_unique<platform::RecordingCanvas>(); });
}
void BM_SoftwareIdle(benchmark::State& st) {
  frameBenchmark(st, false, [] { return std::make_unique<platform::OffscreenCanvas>(assets()); });
}
void BM_SoftwareHardTapping(benchmark::State& st) {
  frameBenchmark(st, true, [] { return std::make_unique<platform::OffscreenCanvas>(assets()); });
}

// The window's own canvas (SDL's offscreen video driver, the software renderer, 398 x 819
// as under the measured virtual screen): it paints only what changed since the last frame.
void openWindow(platform::SdlWindow& window) {
  SDL_SetWindowSize(window.window(), 398, 819);
  window.refreshOutput();
}
// Until the background has made what the frames drew (the pieces' turned pictures) and
// the frames have taken it all in, a few a frame.
void settle(Session& s, platform::SdlWindow& window) {
  long turned = -1;
  for (int i = 0, still = 0; i < 2000 && (still < 30 || !window.canvas().backgroundIdle()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    s.step(window.canvas());
    const long now = window.canvas().paintCounts().turned;
    still = now == turned ? still + 1 : 0;
    turned = now;
  }
}

template <bool Tapping>
void BM_Window(benchmark::State& st) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Session s(Tapping);
  platform::SdlWindow window(assets());
  openWindow(window);
  s.warmUp(window.canvas());
  settle(s, window);
  const auto before = window.canvas().paintCounts();
  for (auto _ : st) s.step(window.canvas());
  const auto after = window.canvas().paintCounts();
  st.counters["whole"] = double(after.whole - before.whole);
  st.counters["partial"] = double(after.partial - before.partial);
}
void BM_WindowIdle(benchmark::State& st) {
  BM_Window<false>(st);
}
void BM_WindowHardTapping(benchmark::State& st) {
  BM_Window<true>(st);
}

// The window under `rate` taps a second (at 500, hundreds of pieces in flight, each with
// its trail, and as many tap marks as are kept): a frame, and what it costs a piece drawn.
// Paced, a frame starts every 30th of a second and the thread sleeps between, as in the
// window.
void windowAtTaps(benchmark::State& st, int rate, bool paced) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Session s(false, rate);
  platform::SdlWindow window(assets());
  openWindow(window);
  for (int i = 0; i < 300; ++i) s.step(window.canvas());  // ten seconds: as many pieces as it holds
  settle(s, window);
  double pieces = 0, marks = 0;
  std::vector<double> took;  // seconds a frame
  const auto before = window.canvas().paintCounts();
  auto due = std::chrono::steady_clock::now();
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    s.step(window.canvas());
    took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    st.SetIterationTime(took.back());
    if (paced) std::this_thread::sleep_until(due += std::chrono::microseconds(1000000 / 30));
    pieces += s.game->world().count<game::FlyingPiece>();
    marks += s.game->world().count<game::TapMark>();
  }
  const double frames = double(took.size());
  // The median frame: a busy machine slows some frames a lot and most not at all.
  std::nth_element(took.begin(), took.begin() + std::ptrdiff_t(took.size() / 2), took.end());
  const double p50 = took.empty() ? 0 : took[took.size() / 2];
  st.counters["pieces"] = pieces / frames;
  st.counters["marks"] = marks / frames;
  st.counters["p50_ms"] = p50 * 1e3;
  st.counters["us_per_piece"] = pieces > 0 ? p50 * 1e6 / (pieces / frames) : 0;
  const auto after = window.canvas().paintCounts();
  st.counters["whole"] = double(after.whole - before.whole);
  st.counters["partial"] = double(after.partial - before.partial);
}
void BM_WindowAt500Taps(benchmark::State& st) {
  windowAtTaps(st, 500, false);
}
void BM_WindowAt500TapsPaced(benchmark::State& st) {
  windowAtTaps(st, 500, true);
}
// The window's 100-taps scene, as measured under the virtual screen.
void BM_WindowAt100TapsPaced(benchmark::State& st) {
  windowAtTaps(st, 100, true);
}

// What encoding a save costs: its snapshot on the game thread, its signing on the writer's.
void BM_SaveEncode(benchmark::State& st) {
  Session s(false);
  for (auto _ : st) benchmark::DoNotOptimize(game::encodeSave(s.game->world()));
}

// A save while the player taps 500 times a second (hundreds of pieces in flight), as the
// window saves: what it holds the game thread for, before the background writer takes it.
void BM_SaveAt500Taps(benchmark::State& st) {
  const auto dir = std::filesystem::temp_directory_path() / "crumbeak-bench-storm";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::FileStorage disk(dir);
  platform::SaveWriter writer(disk);
  Session s(false, 500, &writer);
  DiscardingCanvas canvas;
  for (int i = 0; i < 300; ++i) s.step(canvas);  // ten seconds: as many pieces as it holds
  double longest = 0;
  for (auto _ : st) {
    s.step(canvas);
    const auto start = std::chrono::steady_clock::now();
    if (!game::saveGame(s.game->world())) st.SkipWithError("the save failed");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    st.SetIterationTime(took.count());
    longest = std::max(longest, took.count());
    writer.flush();  // a save every ten seconds finds the writer idle
  }
  st.counters["pieces"] = s.game->world().count<game::FlyingPiece>();
  st.counters["longest_ms"] = longest * 1000;
}

BENCHMARK(BM_LogicIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicHardTapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordingIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordingHardTapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareHardTapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowHardTapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowAt500Taps)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_WindowAt500TapsPaced)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_WindowAt100TapsPaced)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAt500Taps)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

}  // namespace

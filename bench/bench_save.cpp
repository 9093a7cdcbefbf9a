// A save of a busy shop (the hub open, pieces in flight): writing the document, the
// reading back it gets before it replaces the slot, and a restore's reading of a slot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/sim/HeadlessGame.h"
#include "core/SaveGame.h"

namespace {

std::unique_ptr<sim::HeadlessGame> busyShop() {
  static const auto assets = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  sim::Options o;
  o.saveDir = std::filesystem::temp_directory_path() / "crumbeak-bench-save";
  std::filesystem::remove_all(o.saveDir);
  o.seed = 11;
  auto game = std::make_unique<sim::HeadlessGame>(assets, o);
  game->frames(201);
  auto click = [&](const char* kind) {
    const auto c = sim::canvasCentre(game->world(), kind, 0);
    game->world().pointerDown(c->first, c->second);
    game->frame();
    game->world().pointerUp(c->first, c->second);
    game->frames(4);
  };
  for (int page = 0; page < 5; ++page) click("IntroNextButton");
  game->frames(4);
  for (int i = 0; i < 20; ++i) {
    game->world().pointerDown(300, 500);
    game->frame();
    game->world().pointerUp(300, 500);
    game->frame();
  }
  click("HubButton");
  return game;
}

void BM_EncodeSave(benchmark::State& st) {
  auto game = busyShop();
  for (auto _ : st) benchmark::DoNotOptimize(game::encodeSave(game->world()));
  st.counters["bytes"] = static_cast<double>(game::encodeSave(game->world()).size());
  st.counters["elements"] = static_cast<double>(game->world().elements().size());
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);

void BM_VerifySave(benchmark::State& st) {
  auto game = busyShop();
  const std::string text = game::encodeSave(game->world());
  for (auto _ : st) game::verifySave(game->world(), text);
}
BENCHMARK(BM_VerifySave)->Unit(benchmark::kMicrosecond);

}  // namespace

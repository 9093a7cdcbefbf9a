// What the software canvas spends a frame on: the room's background, the bars, and the
// pieces' trails (rotated copies with fading opacity); and what a piece's turned rasters
// cost to make, at the desktop window's scale.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/sdl/Avx2.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TintBlend.h"
#include "platform/sdl/TurnedPicture.h"

namespace {

const rt::AssetCatalog& assets() {
  static const auto a = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return a;
}

platform::OffscreenCanvas& canvas() {
  static platform::OffscreenCanvas c(assets());
  return c;
}

rt::SpriteDraw at(const char* sprite, double x, double y, double angle = 0, double alpha = 1) {
  rt::SpriteDraw d;
  d.sprite = sprite;
  d.x = x;
  d.y = y;
  d.angle = angle;
  d.alpha = alpha;
  return d;
}

void BM_EmptyFrame(benchmark::State& st) {
  auto& c = canvas();
  for (auto _ : st) {
    c.beginFrame(102, 0);
    c.endFrame();
  }
}

void BM_Background(benchmark::State& st) {
  auto& c = canvas();
  for (auto _ : st) {
    c.beginFrame(102, 0);
    c.sprite(at("spri_map", 0, 0));
    c.endFrame();
  }
}

void BM_Bars(benchmark::State& st) {
  auto& c = canvas();
  for (auto _ : st) {
    c.beginFrame(102, 0);
    c.sprite(at("spr_topbar", 102, 0));
    c.sprite(at("spr_bottombar", 102, 810));
    c.endFrame();
  }
}

// 120 copies of a piece: eight pieces with fifteen trail copies each. Argument: 0 not
// turned, 1 turned, 2 turned and with all the pieces' pictures (as in play, where the
// turned rasters of every picture are in use).
void BM_PieceTrails(benchmark::State& st) {
  auto& c = canvas();
  const bool rotated = st.range(0) != 0, allPictures = st.range(0) == 2;
  for (auto _ : st) {
    c.beginFrame(102, 0);
    for (int i = 0; i < 120; ++i) {
      auto d = at("spr_piece", 200 + (i * 7) % 300, 300 + (i * 13) % 300, rotated ? i * 17.0 : 0, 0.13);
      d.image = allPictures ? i / 15 + int(st.iterations() % 4) : 0;
      c.sprite(d);
    }
    c.endFrame();
  }
}

// One faded copy as a trail draws it: a 40 x 40 picture, clear in its corners, blended
// onto the window's pixels. Argument: at most how many pixels at a time (4, or 8 with AVX2).
void BM_FadedCopy(benchmark::State& st) {
  const int width = int(st.range(0));
  if (!platform::tintBlendBuilt() || (width > 4 && !platform::avx2Here())) {
    st.SkipWithError("not on this processor");
    return;
  }
  platform::SurfacePtr piece(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
  platform::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 398, 819, 32, SDL_PIXELFORMAT_RGB888));
  std::mt19937 rng(5);
  auto* px = static_cast<Uint32*>(piece->pixels);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const int dx = x - 20, dy = y - 20;
      px[y * 40 + x] = dx * dx + dy * dy < 400 ? (rng() | 0xc0000000u) : (rng() & 0x00ffffffu);
    }
  const SDL_Rect clip{0, 0, 398, 819};
  int i = 0;
  for (auto _ : st) {
    platform::blendTinted(piece.get(), {255, 255, 255, 80}, out.get(), 100 + i % 200, 200 + i % 300, clip, width);
    ++i;
  }
}

// The window opens at about 0.85 output pixels per canvas pixel.
constexpr double kWindowScale = 819.0 / 960;

// One turn rasterised from the SVG.
void BM_TurnFromSvg(benchmark::State& st) {
  const rt::SpriteInfo& p = *assets().sprite("spr_piece");
  int turn = 0;
  for (auto _ : st) {
    platform::TurnedRaster r;
    platform::rasteriseTurned(p.framePaths[0], p.width, p.height, p.originX, p.originY, kWindowScale,
                              (turn++ % platform::kTurnSteps) * platform::kTurnStep, r);
    benchmark::DoNotOptimize(r.pixels);
  }
}

// All turns of a frame sampled from one fine upright raster; reported a turn.
void BM_SampledTurns(benchmark::State& st) {
  const rt::SpriteInfo& p = *assets().sprite("spr_piece");
  for (auto _ : st) {
    std::vector<platform::TurnedRaster> turns;
    platform::sampleTurns(p.framePaths[0], p.width, p.height, p.originX, p.originY, kWindowScale, turns);
    benchmark::DoNotOptimize(turns.data());
  }
  st.SetItemsProcessed(st.iterations() * platform::kTurnSteps);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Background)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FadedCopy)->Arg(4)->Arg(8);
BENCHMARK(BM_PieceTrails)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnFromSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampledTurns)->Unit(benchmark::kMillisecond);

}  // namespace

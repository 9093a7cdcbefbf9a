// Checks that two sprite folders hold the same pictures: every frame of the first folder's
// manifest is rasterised from both folders, as the game rasterises it, at several scales, and
// the pixels must be equal. The web build writes its SVGs compactly and runs this on the
// result, so a compaction that changes a single pixel fails the build.
//   crumbeak-same-pictures BEFORE_SPRITES AFTER_SPRITES
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "platform/sdl/TurnedPicture.h"  // kFineness: the turned pictures' finer rasters

namespace {

namespace fs = std::filesystem;

// The output's scales the game meets: a small window, the window's own size, the browser
// test's page, a phone at three device pixels, a large screen.
constexpr double kScales[] = {0.5, 1.0, 1.48, 2.17, 3.0};

struct Frame {
  fs::path relative;  // NAME/INDEX.svg
  int width = 1, height = 1;
  bool turns = false;
};

// Empty when the two rasters match; else what differs.
std::string compare(const fs::path& before, const fs::path& after, const Frame& frame, double scale) {
  const int w = std::max(1, int(std::lround(frame.width * scale)));
  const int h = std::max(1, int(std::lround(frame.height * scale)));
  const auto a = contact_sheet::rasterise(before / frame.relative, w, h);
  const auto b = contact_sheet::rasterise(after / frame.relative, w, h);
  if (!a) return "cannot be drawn from " + before.string();
  if (!b) return "cannot be drawn from " + after.string();
  if (a->w != b->w || a->h != b->h) return "sizes differ";
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint8*>(a->pixels) + std::ptrdiff_t(y) * a->pitch;
    const auto* rowB = static_cast<const Uint8*>(b->pixels) + std::ptrdiff_t(y) * b->pitch;
    if (std::memcmp(rowA, rowB, std::size_t(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x) {
      differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(rowA[4 * x + c]) - int(rowB[4 * x + c])));
    }
  }
  if (differing == 0) return {};
  return std::to_string(differing) + " of " + std::to_string(long(w) * h) + " pixels differ at " + std::to_string(w) +
         " x " + std::to_string(h) + " (by up to " + std::to_string(worst) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: crumbeak-same-pictures BEFORE_SPRITES AFTER_SPRITES\n");
    return 2;
  }
  const fs::path before = argv[1], after = argv[2];
  std::vector<Frame> frames;
  try {
    std::ifstream in(before / "manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    for (const auto& [name, sprite] : manifest.items())
      for (int i = 0; i < sprite.at("frames").get<int>(); ++i)
        frames.push_back({fs::path(name) / (std::to_string(i) + ".svg"), sprite.at("width").get<int>(),
                          sprite.at("height").get<int>(), sprite.value("turns", false)});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crumbeak-same-pictures: cannot read %s: %s\n", (before / "manifest.json").c_str(), e.what());
    return 1;
  }

  // Each frame on its own thread in turn: a whole check takes seconds, not minutes.
  std::atomic<std::size_t> next{0};
  std::mutex report;
  int failures = 0;
  const auto work = [&] {
    for (std::size_t i; (i = next++) < frames.size();)
      for (double scale : kScales)
        for (int fine : {1, platform::kFineness}) {
          if (fine > 1 && !frames[i].turns) continue;
          const auto error = compare(before, after, frames[i], scale * fine);
          if (error.empty()) continue;
          std::lock_guard lock(report);
          std::fprintf(stderr, "crumbeak-same-pictures: %s at scale %g: %s\n", frames[i].relative.c_str(), scale * fine,
                       error.c_str());
          ++failures;
        }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, std::min(8u, std::thread::hardware_concurrency())); ++t)
    threads.emplace_back(work);
  for (auto& t : threads) t.join();
  if (failures > 0) return 1;
  std::fprintf(stderr, "crumbeak-same-pictures: %zu frames, the same at %zu scales\n", frames.size(),
               std::size(kScales));
  return 0;
}

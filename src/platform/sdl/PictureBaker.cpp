#include "platform/sdl/PictureBaker.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace platform {
namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kLoadedFormat = SDL_PIXELFORMAT_RGBA32;  // what SDL_image's SVG loader makes

// Whether every pixel of an ARGB8888 surface is fully opaque, and the rectangle of the
// pixels that show at all (empty when none does).
void scanAlpha(const SDL_Surface* s, bool& opaque, SDL_Rect& ink) {
  opaque = true;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = row[x] >> 24;
      if (a != 255) opaque = false;
      if (a == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  ink = x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// FNV-1a over each row's and each column's pixels.
void hashLines(const SDL_Surface* s, std::vector<std::uint64_t>& rows, std::vector<std::uint64_t>& columns) {
  constexpr std::uint64_t kBasis = 14695981039346656037ull, kPrime = 1099511628211ull;
  rows.assign(std::size_t(s->h), kBasis);
  columns.assign(std::size_t(s->w), kBasis);
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      rows[std::size_t(y)] = (rows[std::size_t(y)] ^ row[x]) * kPrime;
      columns[std::size_t(x)] = (columns[std::size_t(x)] ^ row[x]) * kPrime;
    }
  }
}

}  // namespace

SolidParts solidParts(const SDL_Surface* s) {
  // Each row's longest opaque run; a band goes on while what its rows share stays at
  // least 3/4 as wide as its first row's run.
  constexpr int kSmallest = 32 * 32;  // below this a part saves less than it costs to draw apart
  SolidParts bands;
  const auto run = [s](int y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    int best = 0, bestAt = 0;
    for (int x = 0, n = 0; x < s->w; ++x) {
      n = (row[x] >> 24) == 255 ? n + 1 : 0;
      if (n > best) best = n, bestAt = x - n + 1;
    }
    return std::pair{bestAt, bestAt + best};
  };
  SDL_Rect band{};
  int firstWidth = 0;
  const auto close = [&] {
    if (band.w * band.h >= kSmallest) bands.push_back(band);
    band = {};
  };
  for (int y = 0; y < s->h; ++y) {
    const auto [l, r] = run(y);
    if (band.h > 0) {
      const int left = std::max(band.x, l), right = std::min(band.x + band.w, r);
      if (right - left > 0 && 4 * (right - left) >= 3 * firstWidth) {
        band.x = left, band.w = right - left, ++band.h;
        continue;
      }
      close();
    }
    if (r > l) band = {l, y, r - l, 1}, firstWidth = r - l;
  }
  if (band.h > 0) close();
  if (bands.size() > kMaxSolidParts) {
    std::sort(bands.begin(), bands.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.w * a.h > b.w * b.h; });
    bands.resize(kMaxSolidParts);
    std::sort(bands.begin(), bands.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
  }
  return bands;
}

void partsLeft(int w, int h, const SolidParts& solid, std::vector<SDL_Rect>& out) {
  out.clear();
  const auto add = [&](int x, int y, int rw, int rh) {
    if (rw > 0 && rh > 0) out.push_back({x, y, rw, rh});
  };
  int y = 0;
  for (const SDL_Rect& b : solid) {
    add(0, y, w, b.y - y);                    // the rows above the band
    add(0, b.y, b.x, b.h);                    // beside it, left
    add(b.x + b.w, b.y, w - b.x - b.w, b.h);  // and right
    y = b.y + b.h;
  }
  add(0, y, w, h - y);
}

BakedPicture bakePicture(const BakeJob& job) {
  BakedPicture out{};
  out.job = job;
  const auto& info = *job.info;
  if (job.frame >= int(info.framePaths.size())) {
    out.error = "no file for frame " + std::to_string(job.frame);
    return out;
  }
  if (job.turns) {
    if (!sampleTurns(info.framePaths[std::size_t(job.frame)], info.width, info.height, info.originX, info.originY,
                     job.scale, out.turns)) {
      out.error = SDL_GetError();
      if (out.error.empty()) out.error = "not turned";
      out.turns.clear();
    }
    return out;
  }
  const int w = std::max(1, int(std::lround(info.width * job.scale)));
  const int h = std::max(1, int(std::lround(info.height * job.scale)));
  SDL_RWops* rw = SDL_RWFromFile(info.framePaths[std::size_t(job.frame)].c_str(), "rb");
  if (rw) {
    out.surface.reset(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
  }
  // In the output's own layout, so SDL's software blits need no per-pixel conversion.
  if (out.surface && out.surface->format->format != kPixelFormat)
    out.surface.reset(SDL_ConvertSurfaceFormat(out.surface.get(), kPixelFormat, 0));
  if (!out.surface) {
    out.error = SDL_GetError();
    return out;
  }
  scanAlpha(out.surface.get(), out.opaque, out.ink);
  if (!out.opaque) out.solid = solidParts(out.surface.get());
  if (info.frames > 1) hashLines(out.surface.get(), out.rowHashes, out.columnHashes);
  return out;
}

HeldFormats::HeldFormats() : loaded_(SDL_AllocFormat(kLoadedFormat)), ours_(SDL_AllocFormat(kPixelFormat)) {}

HeldFormats::~HeldFormats() {
  for (SDL_PixelFormat* f : {ours_, loaded_})
    if (f) SDL_FreeFormat(f);
}

PictureBaker::PictureBaker(unsigned backgroundThreads) {
  try {
    for (unsigned i = 0; i < std::max(1u, backgroundThreads); ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    if (workers_.empty()) throw;  // no thread at all: the caller makes pictures itself
  }
}

PictureBaker::~PictureBaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

std::vector<BakedPicture> PictureBaker::bakeAll(const std::vector<BakeJob>& jobs) {
  std::vector<BakedPicture> out(jobs.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) out[i] = bakePicture(jobs[i]);
  };
  // Eight at most: each rasteriser holds its own buffers (and its thread its own heap).
  const unsigned cores = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
  const HeldFormats formats;
  std::vector<std::thread> helpers;
  try {
    for (unsigned t = 1; t < cores && t < jobs.size(); ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No threads to be had (a web page without them): the helpers started do the rest.
  }
  work();
  for (auto& h : helpers) h.join();
  return out;
}

void PictureBaker::add(const BakeJob& job) {
  {
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.begin() + std::ptrdiff_t(std::min(added_, queue_.size())), job);
    ++added_;
  }
  wake_.notify_one();
}

void PictureBaker::queue(std::vector<BakeJob> jobs) {
  {
    std::lock_guard lock(mutex_);
    // What add() put ahead is being drawn now, and its asker waits for it: it stays.
    queue_.erase(queue_.begin() + std::ptrdiff_t(std::min(added_, queue_.size())), queue_.end());
    queue_.insert(queue_.end(), jobs.begin(), jobs.end());
  }
  wake_.notify_all();
}

std::vector<BakedPicture> PictureBaker::takeFinished(std::size_t max) {
  std::vector<BakedPicture> out;
  {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min(max, finished_.size());
    out.assign(std::make_move_iterator(finished_.begin()),
               std::make_move_iterator(finished_.begin() + std::ptrdiff_t(n)));
    finished_.erase(finished_.begin(), finished_.begin() + std::ptrdiff_t(n));
  }
  if (!out.empty()) wake_.notify_all();
  return out;
}

bool PictureBaker::idle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && busy_ == 0 && finished_.empty();
}

void PictureBaker::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Never far ahead of the game thread, which turns the results into textures: the
    // pixels are not held twice over for long.
    wake_.wait(lock, [&] { return stopping_ || (!queue_.empty() && finished_.size() < kAhead); });
    if (stopping_) return;
    const BakeJob job = queue_.front();
    queue_.pop_front();
    if (added_ > 0) --added_;
    ++busy_;
    lock.unlock();
    BakedPicture done = bakePicture(job);
    lock.lock();
    --busy_;
    finished_.push_back(std::move(done));
  }
}

}  // namespace platform

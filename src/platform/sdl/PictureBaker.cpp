#include "platform/sdl/PictureBaker.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/sdl/TurnedPicture.h"

namespace platform {
namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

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

// The largest band of fully opaque rows, narrowed to the columns opaque all through it.
SDL_Rect solidPart(const SDL_Surface* s) {
  const auto pixel = [s](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch)[x];
  };
  int bestTop = 0, bestRows = 0;
  for (int y = 0, run = 0; y < s->h; ++y) {
    bool solid = true;
    for (int x = 0; x < s->w && solid; ++x) solid = (pixel(x, y) >> 24) == 255;
    run = solid ? run + 1 : 0;
    if (run > bestRows) bestRows = run, bestTop = y - run + 1;
  }
  if (bestRows == 0) return {};
  return {0, bestTop, s->w, bestRows};
}

}  // namespace

BakedPicture bakePicture(const BakeJob& job) {
  BakedPicture out{job, nullptr, false, {}, {}, 0, 0, {}};
  const auto& info = *job.info;
  if (job.frame >= int(info.framePaths.size())) {
    out.error = "no file for frame " + std::to_string(job.frame);
    return out;
  }
  if (job.turn >= 0) {
    TurnedRaster r;
    if (!rasteriseTurned(info.framePaths[std::size_t(job.frame)], info.width, info.height, info.originX, info.originY,
                         job.scale, job.turn, r)) {
      out.error = SDL_GetError();
      if (out.error.empty()) out.error = "not turned";
      return out;
    }
    out.surface = std::move(r.pixels);  // null: nothing shows at this turn
    out.left = r.left;
    out.top = r.top;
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
  if (!out.opaque) out.solid = solidPart(out.surface.get());
  return out;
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
    queue_.assign(jobs.begin(), jobs.end());
    added_ = 0;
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

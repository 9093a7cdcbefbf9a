#pragma once
// Rasterises pictures from their SVG sources off the game thread: a batch at once on
// every core (what a frame needs and does not have yet), and a queue worked through in
// the background (what later frames will likely need), so start-up waits for nothing
// but the first frame's pictures.
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TurnedPicture.h"
#include "runtime/Assets.h"

namespace platform {

struct BakeJob {
  const rt::SpriteInfo* info = nullptr;
  int frame = 0;
  double scale = 1;      // output pixels per canvas pixel
  bool turns = false;    // every turn of the frame (TurnedPicture.h), not the plain picture
  bool forTwin = false;  // made again for the solid twin of a picture that has its texture
};

// Bands of a picture (raster pixels, top to bottom, never sharing a row) with no
// transparent pixel: drawn by copying, as blending them would give the same pixels.
using SolidParts = std::vector<SDL_Rect>;

// The large fully opaque bands of an ARGB8888 surface, at most kMaxSolidParts. A scene
// drawn as shapes often has a faint seam row where two shapes meet, which one band over
// all of it would have to stop at.
constexpr std::size_t kMaxSolidParts = 4;
SolidParts solidParts(const SDL_Surface* s);

// The rest of a w x h picture once its solid parts are taken away, as rectangles that
// neither overlap each other nor the parts.
void partsLeft(int w, int h, const SolidParts& solid, std::vector<SDL_Rect>& out);

struct BakedPicture {
  BakeJob job;
  SurfacePtr surface;  // plain: ARGB8888; null on failure
  bool opaque = false;
  SDL_Rect ink{};                   // plain: where its pixels show, raster pixels
  SolidParts solid;                 // plain, not opaque: its large fully opaque bands
  std::vector<TurnedRaster> turns;  // turned: one a step
  // Plain, of a picture with several frames: a hash of each row and each column, to find
  // where two frames differ.
  std::vector<std::uint64_t> rowHashes, columnHashes;
  std::string error;  // SDL's reason when it failed
};

// One picture, on the calling thread.
BakedPicture bakePicture(const BakeJob& job);

// SDL keeps one entry per pixel format, shared by every surface of that format and freed
// with the last of them. Held while pictures are made on several threads, the entries of
// the formats they make (the SVG loader's and ours) are never freed by one thread while
// another reads them: SDL orders the two with a spin lock of its own, which
// ThreadSanitizer cannot see.
class HeldFormats {
 public:
  HeldFormats();
  ~HeldFormats();
  HeldFormats(const HeldFormats&) = delete;
  HeldFormats& operator=(const HeldFormats&) = delete;

 private:
  SDL_PixelFormat* loaded_;
  SDL_PixelFormat* ours_;
};

class PictureBaker {
 public:
  // backgroundThreads: workers for the queue (at least one).
  explicit PictureBaker(unsigned backgroundThreads);
  ~PictureBaker();
  PictureBaker(const PictureBaker&) = delete;
  PictureBaker& operator=(const PictureBaker&) = delete;

  // Rasterises every job now, spread over the cores; results in the jobs' order.
  static std::vector<BakedPicture> bakeAll(const std::vector<BakeJob>& jobs);

  // Replaces the background queue (worked from its front), behind the jobs add() gave.
  void queue(std::vector<BakeJob> jobs);
  // Puts one job ahead of what was queued before, behind what was added before it.
  void add(const BakeJob& job);
  // Background results finished so far, at most `max`.
  std::vector<BakedPicture> takeFinished(std::size_t max);
  bool idle() const;

 private:
  void work();
  static constexpr std::size_t kAhead = 8;

  HeldFormats formats_;  // before the workers start, after they end
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<BakeJob> queue_;
  std::size_t added_ = 0;  // jobs at the queue's front given by add()
  std::vector<BakedPicture> finished_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform

#pragma once
// The device services the game reaches through its world: sound, clock, save slot, display
// and the advertisement services.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/AdServices.h"

namespace rt {

// Sounds by asset name. A looped sound is music, and music is one stream: starting a
// looped sound that already plays adds no voice and leaves it playing where it is. Every
// implementation keeps this rule. Effects (played once) may overlap themselves.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, bool loop) = 0;
  virtual void stop(const std::string& sound) = 0;
  virtual bool isPlaying(const std::string& sound) const = 0;
  virtual void stopAll() = 0;
};

struct ClockReading {
  int month = 1, day = 1, hour = 0, minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() const = 0;
};

// The most a slot may hold: a busy shop writes under 100 KB.
inline constexpr std::size_t kMaxSlotBytes = 1 << 20;

// One named slot of saved data. Writes are atomic: after a crash the slot holds either
// the old or the new content, whole.
class Storage {
 public:
  virtual ~Storage() = default;
  // Nothing when the slot is not there. Throws rt::SnapshotError, with the reason, when
  // something is there that cannot be a save (it is not a file, or it is too large).
  virtual std::optional<std::string> read(const std::string& slot) const = 0;
  // False when the data could not be made durable; the previous content is then kept.
  // A storage that writes in the background (the window's) answers true once it has the
  // data, and posts the write's outcome when it is known (takeOutcomes).
  virtual bool write(const std::string& slot, const std::string& data) = 0;
  // False when a save offered now would not be kept, so the game need not build it (a
  // storage nobody reads back keeps only a sample of the saves).
  virtual bool wantsWrite(const std::string& /*slot*/) { return true; }
  // Makes what a slot receives; nothing when it refuses (and keeps its own reason), and
  // then nothing is written and the write fails.
  using Maker = std::function<std::optional<std::string>()>;
  // Writes what `make` gives. A storage that writes in the background makes it there too,
  // so the caller hands over only what `make` holds; this one makes it at once.
  virtual bool writeMade(const std::string& slot, Maker make) {
    const Maker here = std::move(make);
    const auto data = here();
    return data && write(slot, *data);
  }
  // Waits until every write handed over so far has finished; false when one of them
  // failed since the last flush (their outcomes stay to be taken).
  virtual bool flush() { return true; }
  // What became of a write done in the background.
  struct Outcome {
    std::string slot;
    bool written = false;
  };
  // The outcomes of background writes known since the last call, oldest first (the game
  // thread takes them every frame). A storage that answers every write at once has none.
  virtual std::vector<Outcome> takeOutcomes() { return {}; }
  // Moves an unreadable slot out of the way under another name, so the next write cannot
  // overwrite it; returns the name it was kept under, or nothing when it could not be moved.
  virtual std::optional<std::string> keepAside(const std::string& slot) = 0;
  // The older saves of a slot kept beside it (the dated backups), as slots to read, the
  // newest first: where the game starts from when neither the slot nor its backup reads.
  virtual std::vector<std::string> olderSaves(const std::string& /*slot*/) const { return {}; }
};

struct DisplaySize {
  int width = 540, height = 960;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual void keepScreenOn() = 0;
  virtual DisplaySize displaySize() const = 0;
  // Asks the app to end after this frame (the exit dialog's "yes").
  virtual void requestQuit() = 0;
};

// What the app hands its world; the world owns none of them.
struct Services {
  Audio* audio = nullptr;
  Clock* clock = nullptr;
  Storage* storage = nullptr;
  Device* device = nullptr;
  AdServices ads;
};

}  // namespace rt

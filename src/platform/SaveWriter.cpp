/*
 * Hands saves to one worker thread, so that whoever saves does not wait for the disk. work() takes
 * a slot's maker from waiting_, runs it and the disk write with the mutex released, then records
 * the outcome. The calls that use the disk directly drain first and keep the mutex, so the worker
 * cannot begin another save meanwhile.
 */
#include "platform/SaveWriter.h"

#include <exception>
#include <utility>

namespace platform {

SaveWriter::SaveWriter(rt::Storage& disk) : disk_(disk), worker_([this] { work(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::unique_lock lock(mutex_);
    drain(lock);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void SaveWriter::drain(std::unique_lock<std::mutex>& lock) const {
  changed_.wait(lock, [&] { return waiting_.empty() && !writing_; });
}

std::optional<std::string> SaveWriter::read(const std::string& slot) const {
  std::unique_lock lock(mutex_);
  drain(lock);
  return disk_.read(slot);
}

bool SaveWriter::write(const std::string& slot, const std::string& data) {
  return writeMade(slot, [data] { return std::optional<std::string>(data); });
}

bool SaveWriter::writeMade(const std::string& slot, Maker make) {
  {
    std::lock_guard lock(mutex_);
    // A newer save replaces one still waiting for the same slot, so only the latest is made. The
    // true returned means queued; a failure shows in flush() and takeOutcomes().
    waiting_[slot] = std::move(make);
  }
  changed_.notify_all();
  return true;
}

std::optional<std::string> SaveWriter::keepAside(const std::string& slot) {
  std::unique_lock lock(mutex_);
  drain(lock);
  return disk_.keepAside(slot);
}

std::vector<std::string> SaveWriter::olderSaves(const std::string& slot) const {
  std::unique_lock lock(mutex_);
  drain(lock);
  return disk_.olderSaves(slot);
}

bool SaveWriter::flush() {
  std::unique_lock lock(mutex_);
  drain(lock);
  const bool ok = !failedSinceFlush_;
  failedSinceFlush_ = false;
  return ok;
}

std::vector<rt::Storage::Outcome> SaveWriter::takeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

void SaveWriter::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, with nothing left
    auto next = waiting_.begin();
    const std::string slot = next->first;
    const Maker make = std::move(next->second);
    waiting_.erase(next);
    // Set before the mutex is released: waiting_ may be empty by now, and drain() would otherwise
    // take the worker for idle.
    writing_ = true;
    lock.unlock();
    bool ok = false;
    try {
      const auto data = make();
      ok = data && disk_.write(slot, *data);
    } catch (const std::exception&) {
      ok = false;  // this thread must outlive a save that could not be made
    }
    lock.lock();
    writing_ = false;
    outcomes_.push_back({slot, ok});
    if (!ok) failedSinceFlush_ = true;
    changed_.notify_all();
  }
}

}  // namespace platform

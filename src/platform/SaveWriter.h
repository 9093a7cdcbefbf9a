#pragma once
// The save slot with its writes done on a thread of their own: the game thread hands the
// save over and goes on, so a frame never waits for the disk. A save handed over to be made
// (writeMade) is made here too, before its write, and a refused one is a failed write. Each
// write's outcome is posted as soon as it is known, for the game to take (takeOutcomes).
// One write runs at a time, in the order given; a newer save of a slot replaces one still
// waiting. Reads and keep-asides wait for the writes before them. The destructor finishes
// every write.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/Services.h"

namespace platform {

class SaveWriter : public rt::Storage {
 public:
  explicit SaveWriter(rt::Storage& disk);  // disk: the synchronous slot, not owned
  ~SaveWriter() override;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  std::optional<std::string> read(const std::string& slot) const override;
  bool write(const std::string& slot, const std::string& data) override;
  bool writeMade(const std::string& slot, Maker make) override;
  std::optional<std::string> keepAside(const std::string& slot) override;
  std::vector<std::string> olderSaves(const std::string& slot) const override;
  bool flush() override;
  std::vector<Outcome> takeOutcomes() override;

 private:
  void work();
  // Waits until nothing is waiting or being written.
  void drain(std::unique_lock<std::mutex>& lock) const;

  rt::Storage& disk_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Maker> waiting_;  // slot: its newest save
  bool writing_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;  // not yet taken
  bool failedSinceFlush_ = false;
  std::thread worker_;
};

}  // namespace platform

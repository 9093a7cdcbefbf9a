// The background save writer: saves reach the slot in order, the newest of a slot wins
// over one still waiting, a failed write is told to the game thread, and reads, flushes
// and the end of the writer wait for what was handed over.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/SaveWriter.h"

namespace {

// A slot that can hold its writes back and make them fail.
class SlowDisk : public rt::Storage {
 public:
  // The lock is needed because the test thread may read while the writer's thread is in write().
  std::optional<std::string> read(const std::string& slot) const override {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    return it == slots_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool write(const std::string& slot, const std::string& data) override {
    // A unique_lock, since wait() has to release the mutex. Otherwise a held write would also
    // block entered() and hold().
    std::unique_lock lock(mutex_);
    // Counted before the wait, so a test can see that a write has arrived while it is still held.
    ++entered_;
    opened_.wait(lock, [&] { return open_; });
    // Recorded before the failure check, so written_ lists attempts, while slots_ changes only on
    // success.
    written_.push_back(data);
    if (failing_) return false;
    slots_[slot] = data;
    return true;
  }
  std::optional<std::string> keepAside(const std::string& slot) override { return slot + ".aside"; }

  void hold(bool held) {
    {
      std::lock_guard lock(mutex_);
      open_ = !held;
    }
    // Woken after the mutex is released, so the waiting write can take it at once.
    opened_.notify_all();
  }
  void fail(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
  }
  int entered() const {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  std::vector<std::string> written() const {
    std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = true, failing_ = false;
  int entered_ = 0;
  std::map<std::string, std::string> slots_;
  std::vector<std::string> written_;
};

TEST(SaveWriter, NewestSaveOfASlotReplacesOneStillWaitingAndReadsWaitForIt) {
  // Declared before the writer, so the disk is still there while the writer's destructor finishes
  // its work.
  SlowDisk disk;
  platform::SaveWriter writer(disk);
  disk.hold(true);
  EXPECT_TRUE(writer.write("savegame", "first"));  // taken by the worker, held on the disk
  while (disk.entered() == 0) std::this_thread::yield();
  // The worker is already inside the disk with "first", so "second" has to wait and "third" takes
  // its place.
  EXPECT_TRUE(writer.write("savegame", "second"));
  EXPECT_TRUE(writer.write("savegame", "third"));
  // The disk is let go before the read, which waits for the pending save and would otherwise not
  // return.
  disk.hold(false);
  EXPECT_EQ(writer.read("savegame"), "third");
  const auto w = disk.written();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back(), "third");
  EXPECT_EQ(w, (std::vector<std::string>{"first", "third"})) << "a save still waiting is replaced, not written too";
  EXPECT_TRUE(writer.flush());
  const auto outcomes = writer.takeOutcomes();
  ASSERT_EQ(outcomes.size(), 2U) << "each write made posts its outcome, the one replaced none";
  for (const auto& o : outcomes) EXPECT_TRUE(o.slot == "savegame" && o.written);
}

TEST(SaveWriter, AFailedWriteReachesFlushAndTheGameThreadOnce) {
  struct Case {
    const char* name;
    // False when the save fails before it reaches the disk.
    bool diskFails;
    rt::Storage::Maker make;
  };
  const Case cases[] = {
      {"the disk fails", true, [] { return std::optional<std::string>("lost"); }},
      {"the save is refused as it is made", false, [] { return std::optional<std::string>(); }},
      {"making the save throws", false, []() -> std::optional<std::string> { throw std::runtime_error("no"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlowDisk disk;
    platform::SaveWriter writer(disk);
    disk.fail(c.diskFails);
    // True means only that the save was accepted; the failure shows at flush().
    EXPECT_TRUE(writer.writeMade("savegame", c.make));
    EXPECT_FALSE(writer.flush());
    const auto outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_TRUE(writer.takeOutcomes().empty()) << "an outcome is taken once";
    EXPECT_EQ(disk.written().size(), c.diskFails ? 1U : 0U) << "a save not made reached the disk";
    // The same writer goes on after a failure, and the earlier one must not spoil the next
    // flush().
    disk.fail(false);
    writer.write("savegame", "kept");
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(disk.read("savegame"), "kept");
    EXPECT_TRUE(writer.takeOutcomes().at(0).written);
  }
}

TEST(SaveWriter, EndingTheWriterFinishesWhatWasHandedOver) {
  SlowDisk disk;
  {
    // No flush() is called, so only the destructor at the end of this block can get the save
    // written.
    platform::SaveWriter writer(disk);
    writer.write("savegame", "at quit");
  }
  EXPECT_EQ(disk.read("savegame"), "at quit");
}

}  // namespace

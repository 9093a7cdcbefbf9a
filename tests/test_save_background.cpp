// Saves through the window's background writer: the game thread takes the snapshot and goes
// on, the writer reads the save back before it replaces the slot, and a save that does not
// read back is never written and is told to the player in the frame after, as on any other
// storage at once.
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "GameFixture.h"
#include "core/SaveFailedNotice.h"
#include "core/SaveGame.h"
#include "platform/FileStorage.h"
#include "platform/SaveWriter.h"

using testing_support::GameFixture;

namespace {

// The real slot files, with writes that can be held until released.
class HeldDisk : public platform::FileStorage {
 public:
  using FileStorage::FileStorage;
  bool write(const std::string& slot, const std::string& data) override {
    {
      std::unique_lock lock(mutex_);
      ++entered_;
      opened_.wait(lock, [&] { return open_; });
    }
    return FileStorage::write(slot, data);
  }
  void hold(bool held) {
    {
      const std::lock_guard lock(mutex_);
      open_ = !held;
    }
    opened_.notify_all();
  }
  int entered() const {
    const std::lock_guard lock(mutex_);
    return entered_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = true;
  int entered_ = 0;
};

class SaveBackgroundTest : public GameFixture {
 protected:
  HeldDisk disk{saveDir};
  platform::SaveWriter writer{disk};

  void SetUp() override {
    sim::Options o;
    o.saveDir = saveDir;
    o.seed = 7;
    o.storage = &writer;
    game = std::make_unique<sim::HeadlessGame>(testing_support::builtAssets(), o);
    toMainRoom();
    ASSERT_TRUE(game::saveGame(world(), true));
  }
  void TearDown() override {
    disk.hold(false);
    GameFixture::TearDown();
  }
  std::string slotText() {
    std::ifstream in(saveDir / "savegame", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A value the snapshot takes but the reader refuses: the catalogue's own cost.
  void spoilTheState() {
    cost = state().addcost;
    state().addcost = cost + 1;
  }
  void mendTheState() { state().addcost = cost; }
  double cost = 0;
  // Holds the writer in the disk with a write of its own, so nothing handed over after it
  // is made until the disk is released.
  void holdTheWriter() {
    disk.hold(true);
    const int before = disk.entered();
    writer.write("held", "");
    while (disk.entered() == before) std::this_thread::yield();
  }
};

TEST_F(SaveBackgroundTest, AFrameThatSavesReturnsBeforeTheSaveIsReadBack) {
  const std::string kept = slotText();
  clickKind("HubButton");
  frames(5);
  spoilTheState();
  holdTheWriter();
  testing::internal::CaptureStderr();
  clickKind("HubCloseButton");
  frames(3);  // the button acts, and saves, 3 frames after its release
  EXPECT_FALSE(game::saveFailureShown(world())) << "the frame read the save back itself";
  disk.hold(false);
  EXPECT_FALSE(writer.flush()) << "the writer's read-back refuses the save";
  EXPECT_TRUE(slotText() == kept) << "a save that does not read back replaced the slot";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The next frame tells it, with the reason, once; no save waits for it.
  testing::internal::CaptureStderr();
  frames(1);
  EXPECT_TRUE(game::saveFailureShown(world()));
  frames(1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("would not read back: addcost"), std::string::npos) << said;
  EXPECT_EQ(said.find("crumbeak", 1), std::string::npos) << "told twice: " << said;

  // The next save is written.
  mendTheState();
  EXPECT_TRUE(game::saveGame(world()));
  EXPECT_TRUE(writer.flush());
  EXPECT_FALSE(slotText() == kept);
  EXPECT_NO_THROW(game::verifySave(world(), slotText()));
}

TEST_F(SaveBackgroundTest, ASaveThatDoesNotReadBackNeverReplacesTheSlotAndIsTold) {
  struct Case {
    const char* name;
    bool beforeQuitting;  // waits for the writer and tells at once; else in the next frame
  };
  for (const Case& c : {Case{"in play", false}, Case{"before quitting", true}}) {
    SCOPED_TRACE(c.name);
    const std::string kept = slotText();
    spoilTheState();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::saveGame(world(), c.beforeQuitting), !c.beforeQuitting) << "handed over is not saved";
    writer.flush();
    frames(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game::saveFailureShown(world()));
    EXPECT_NE(said.find("would not read back: addcost"), std::string::npos) << said;
    EXPECT_EQ(said.find("crumbeak", 1), std::string::npos) << "told once only: " << said;
    EXPECT_TRUE(slotText() == kept);
    mendTheState();
    ASSERT_TRUE(game::saveGame(world(), true));
    EXPECT_FALSE(game::saveFailureShown(world()));
  }
}

}  // namespace

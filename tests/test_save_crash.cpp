// A process killed at any moment of a save leaves a slot (or its backup) that reads whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "core/SaveGame.h"

using testing_support::GameFixture;

namespace {

class SaveCrashTest : public GameFixture {};

TEST_F(SaveCrashTest, KillingTheGameMidSaveNeverLosesTheSave) {
  toMainRoom();
  for (int i = 0; i < 30; ++i) tapAt(300, 500);  // a snapshot with many elements
  game::saveGame(world());
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Save over and over with a changing purse until killed.
      for (int n = 0;; ++n) {
        state().goldinhave = n;
        game::saveGame(world());
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 2 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Whatever moment the kill came, the next start finds a good save.
    const auto slot = game->storage().read("savegame");
    const auto backup = game->storage().read("savegame.bak");
    bool readable = false;
    for (const auto& text : {slot, backup}) {
      if (!text) continue;
      try {
        game::decodeSave(*text);
        readable = true;
        break;
      } catch (const rt::SnapshotError&) {
      }
    }
    EXPECT_TRUE(readable) << "round " << round;
    ASSERT_TRUE(slot.has_value()) << "round " << round << ": there is no moment without a slot";
    EXPECT_NO_THROW(game::decodeSave(*slot)) << "the slot itself is never half-written";
  }
}

}  // namespace

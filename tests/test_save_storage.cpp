// The save slot's files: what a failed keep-aside says, and a write that never leaves
// the slot missing.
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "GameFixture.h"
#include "core/SaveGame.h"
#include "game/GameWorld.h"
#include "platform/FileStorage.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingCanvas.h"

namespace {

using testing_support::builtAssets;
using testing_support::freshDir;
using testing_support::namesIn;

// A folder where files can be read but nothing can be moved or written (read-only).
struct ReadOnlyStorage : rt::Storage {
  // Slot names to their text. The test fills this map directly, because write() below refuses.
  std::map<std::string, std::string> files;
  std::optional<std::string> read(const std::string& slot) const override {
    auto it = files.find(slot);
    // A slot that is not in the map gives nullopt, so a missing save can be told from one that is
    // there but empty.
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  bool write(const std::string&, const std::string&) override { return false; }
  // An empty optional is how a storage says that it could not move the slot, so the caller has no
  // new name to report.
  std::optional<std::string> keepAside(const std::string&) override { return std::nullopt; }
};

// A good save, written by a game in its shop with 55 in the purse.
std::string goodSave() {
  // The save comes from a real run of the game, so its text has the form that the restore under
  // test accepts.
  const auto dir = freshDir("good");
  sim::Options o;
  o.saveDir = dir;
  o.seed = 3;
  sim::HeadlessGame g(builtAssets(), o);
  g.frames(201);
  // Five intro pages, each turned by a press and a release one frame apart. The button is looked
  // up again on each page, and the four frames after the release give the next page time to show
  // its own.
  for (int page = 0; page < 5; ++page) {
    const auto c = sim::canvasCentre(g.world(), "IntroNextButton", 0);
    // The gtest ASSERT macros return void, so a helper that returns a string throws to stop its
    // caller.
    if (!c) throw std::logic_error("no intro page to turn");
    g.world().pointerDown(c->first, c->second);
    g.frame();
    g.world().pointerUp(c->first, c->second);
    g.frames(4);
  }
  g.frames(4);
  g.state().goldinhave = 55;
  if (!game::saveGame(g.world())) throw std::logic_error("the good save failed");
  // saveGame has just returned true, so there is text to take out of the optional. It is copied
  // before the folder is removed.
  std::string good = *g.storage().read("savegame");
  std::filesystem::remove_all(dir);
  return good;
}

// The slot is damaged and the storage refuses to move it. The game has to report that plainly and
// still go on to the backup.
TEST(SaveStorageTest, AKeepAsideThatFailsIsToldAsItIs) {
  const std::string good = goodSave();
  ReadOnlyStorage storage;
  storage.files["savegame"] = "damaged";
  storage.files["savegame.bak"] = good;
  platform::RecordingAudio audio(builtAssets());
  platform::FakeClock clock;
  platform::HeadlessDevice device;
  platform::FakeAds ads;
  platform::RecordingCanvas canvas;
  game::Game gameState;
  // The world is given pointers to the parts above. They are declared before it, so they are
  // destroyed after it.
  rt::World world(builtAssets(), {&audio, &clock, &storage, &device, ads.services(rt::Platform::Android)});
  game::setUpWorld(world, gameState);
  world.start();
  // Capture starts after start(), so the message looked for has to be written during the 200
  // frames.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 200; ++i) world.runFrame(canvas);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("could not be moved aside"), std::string::npos) << said;
  // "kept as" would promise the player a file that does not exist when the move has failed.
  EXPECT_EQ(said.find("kept as"), std::string::npos) << said;
  // 55 is the purse that goodSave() set. The slot's own text is damaged, so the number can only
  // have come from savegame.bak.
  EXPECT_EQ(gameState.state.goldinhave, 55) << "the backup is still restored";
}

TEST(SaveStorageTest, APipeAsTheSlotIsKeptAsideAndTheBackupPlayed) {
  // Opening a pipe to read waits for a writer that never comes: the game would hang at start.
  const auto dir = freshDir("pipe");
  // mkfifo returns 0 when the pipe was made. Without it the slot would simply be missing and the
  // test would check another path.
  ASSERT_EQ(::mkfifo((dir / "savegame").c_str(), 0644), 0);
  // goodSave() works in a folder of its own, "good", so its run does not disturb the pipe in this
  // one.
  std::ofstream(dir / "savegame.bak") << goodSave();
  sim::Options o;
  o.saveDir = dir;
  o.seed = 3;
  sim::HeadlessGame g(builtAssets(), o);
  testing::internal::CaptureStderr();
  g.frames(200);
  const std::string said = testing::internal::GetCapturedStderr();
  // The match ends before the name the pipe was moved to, so the test does not depend on how that
  // name is built.
  EXPECT_NE(said.find("\"savegame\" could not be read (it is a named pipe, not a file); kept as"), std::string::npos)
      << said;
  EXPECT_EQ(g.state().goldinhave, 55) << "the backup is restored";
  // symlink_status does not follow links, so this asks about the name itself. The 200 frames must
  // also end before a new save fills the slot, or the check fails.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "savegame")));
  std::filesystem::remove_all(dir);
}

TEST(SaveStorageTest, KeepingAsideASlotThatIsNotThereSaysSo) {
  const auto dir = freshDir("aside");
  platform::FileStorage storage(dir);
  // With no slot to move the answer is nullopt, the same as for a move that failed.
  EXPECT_FALSE(storage.keepAside("savegame").has_value());
  std::ofstream(dir / "savegame") << "x";
  const auto kept = storage.keepAside("savegame");
  ASSERT_TRUE(kept.has_value());
  // keepAside returns a name relative to the folder, not a full path, so it is joined to dir here.
  EXPECT_TRUE(std::filesystem::exists(dir / *kept));
  EXPECT_FALSE(std::filesystem::exists(dir / "savegame"));
  std::filesystem::remove_all(dir);
}

TEST(SaveStorageTest, AWriteKeepsTheSlotAndTakesThePreviousAsTheBackup) {
  const auto dir = freshDir("write");
  platform::FileStorage storage(dir);
  ASSERT_TRUE(storage.write("savegame", "one"));
  // The first write replaces nothing, so there is no previous save to become the backup.
  EXPECT_FALSE(storage.read("savegame.bak").has_value());
  ASSERT_TRUE(storage.write("savegame", "two"));
  ASSERT_TRUE(storage.write("savegame", "three"));
  // After "one", "two" and "three" the slot holds the last and the backup the one just before it.
  // The backup moves on at each write and does not stay at the first save.
  EXPECT_EQ(storage.read("savegame"), "three");
  EXPECT_EQ(storage.read("savegame.bak"), "two");
  // Comparing the whole set of names catches a leftover file whatever it is called.
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"savegame", "savegame.bak", "savegame.hour"}))
      << "no temporary file is left";
  std::filesystem::remove_all(dir);
}

// A file's time, as the time of the save it holds.
void setTime(const std::filesystem::path& p, std::time_t t) {
  // utimensat takes the access time first and the modification time second. Both are set to the
  // same whole second.
  const struct timespec times[2] = {{t, 0}, {t, 0}};
  // The flag stamps a link itself and not its target. In a helper, ASSERT leaves only the helper,
  // so the test goes on after a failure here.
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

std::time_t timeOf(const std::filesystem::path& p) {
  struct stat st {};
  // lstat describes a link itself, and -1 stands for a file that is not there. Only whole seconds
  // are returned, which matches what setTime() writes.
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mtime : -1;
}

std::string dayOf(std::time_t t) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // Ten characters and the closing null need 11 bytes, so a four-digit year fits in 16.
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

TEST(SaveStorageTest, TheLastSaveOfEachDayAndOneOfTheLastHourAreKeptBesideTheSlot) {
  const auto dir = freshDir("dated");
  platform::FileStorage storage(dir);
  // The clock is read once, so the file names and times below are worked out from the same
  // instant.
  const std::time_t now = std::time(nullptr), day = 86400;
  // Played on ten earlier days, the slot's time each day's last save.
  for (int daysAgo = 10; daysAgo >= 1; --daysAgo) {
    // The real clock is not moved; the slot's file time is. "day 10" is stamped ten days back, so
    // the write of "day 9" finds a previous save from that day and files it under that day's name.
    // The write of "today" after the loop does the same for "day 1".
    ASSERT_TRUE(storage.write("savegame", "day " + std::to_string(daysAgo)));
    setTime(dir / "savegame", now - daysAgo * day);
  }
  ASSERT_TRUE(storage.write("savegame", "today"));
  std::set<std::string> days;
  for (int daysAgo = 1; daysAgo <= platform::FileStorage::kDailyBackups; ++daysAgo) {
    const std::string name = "savegame.day-" + dayOf(now - daysAgo * day);
    days.insert(name);
    EXPECT_EQ(storage.read(name), "day " + std::to_string(daysAgo)) << name;
    // A copy has to carry the time of its save and not the moment of copying, because the age of a
    // kept save is judged by its file time, as the hourly checks below show.
    EXPECT_EQ(timeOf(dir / name), now - daysAgo * day) << name << ": the time of the save it holds";
  }
  // Together with the loop above this ties kDailyBackups to at most 5, since with 6 the same file
  // would have to exist and be gone.
  EXPECT_FALSE(std::filesystem::exists(dir / ("savegame.day-" + dayOf(now - 6 * day)))) << "the oldest go";
  EXPECT_EQ(storage.read("savegame.bak"), "day 1");
  EXPECT_EQ(timeOf(dir / "savegame.bak"), now - day);
  // "day 1" is on disk three times at this point: as the backup, as the hourly save and under its
  // own day.
  std::set<std::string> expected{"savegame", "savegame.bak", "savegame.hour"};
  expected.insert(days.begin(), days.end());
  EXPECT_EQ(namesIn(dir), expected);

  // The hour's save is renewed whenever the save it holds is more than an hour old.
  EXPECT_EQ(storage.read("savegame.hour"), "day 1");
  // The hourly save holds "day 1", a day old, so this write renews it with the save being
  // replaced, "today", and not with the new text.
  ASSERT_TRUE(storage.write("savegame", "a minute later"));
  EXPECT_EQ(storage.read("savegame.hour"), "today") << "yesterday's is not of the last hour";
  // "today" is only moments old, so it stays, although the slot's previous save is now "a minute
  // later".
  ASSERT_TRUE(storage.write("savegame", "two minutes later"));
  EXPECT_EQ(storage.read("savegame.hour"), "today") << "renewed at most once an hour";
  // 3601 seconds is one past the hour, so the next write renews the hourly save with the slot's
  // previous text, "two minutes later".
  setTime(dir / "savegame.hour", now - 3601);
  ASSERT_TRUE(storage.write("savegame", "an hour later"));
  EXPECT_EQ(storage.read("savegame.hour"), "two minutes later");

  // The newest first, as the game tries them; a day's name that is not a file is not one.
  std::filesystem::create_directory(dir / "savegame.day-2000-01-01");
  // The link leads to a good save, so only its being a link can keep it off the list.
  std::filesystem::create_symlink(dir / "savegame", dir / "savegame.day-2000-01-02");
  auto older = storage.olderSaves("savegame");
  // One hourly save and the days. The backup is not part of this list, and the two planted names
  // must not add to it.
  ASSERT_EQ(older.size(), days.size() + 1);
  EXPECT_EQ(older[0], "savegame.hour");
  // Index 1 is yesterday and each further index one day earlier. The cast keeps the subtraction in
  // signed time.
  for (std::size_t i = 1; i < older.size(); ++i)
    EXPECT_EQ(older[i], "savegame.day-" + dayOf(now - static_cast<std::time_t>(i) * day));
  std::filesystem::remove_all(dir);
}

TEST(SaveStorageTest, ALinkPlantedInTheFolderIsReplacedNotWrittenThrough) {
  for (const char* planted : {"savegame.tmp", "savegame.bak", "savegame.hour"}) {
    const auto dir = freshDir("planted");
    const auto outside = freshDir("outside") / "precious";
    std::ofstream(outside) << "not the game's";
    platform::FileStorage storage(dir);
    // One write comes before the link is planted, so the slot exists and the next write has a save
    // to back up. The backup name is still free at this point, which create_symlink needs.
    ASSERT_TRUE(storage.write("savegame", "one"));
    std::filesystem::create_symlink(outside, dir / planted);
    // The first of these writes meets the planted link; the second meets whatever that write left
    // in its place.
    ASSERT_TRUE(storage.write("savegame", "two"));
    ASSERT_TRUE(storage.write("savegame", "three"));
    // Had a write followed the link, its text would now be in this file outside the folder.
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's") << planted;
    EXPECT_EQ(storage.read("savegame"), "three") << planted;
    EXPECT_EQ(storage.read("savegame.bak"), "two") << planted;
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(outside.parent_path());
  }
}

TEST(SaveStorageTest, TheOwnerRemovesOnlyTheTemporaryFilesOfKilledSaves) {
  const auto dir = freshDir("leftovers");
  const auto outside = freshDir("outside") / "precious";
  std::ofstream(outside) << "not the game's";
  platform::FileStorage storage(dir);
  ASSERT_TRUE(storage.write("savegame", "one"));
  // The second write makes the backup and the hourly file, so the cleanup has real saves beside
  // the leftovers that it must spare.
  ASSERT_TRUE(storage.write("savegame", "two"));
  std::ofstream(dir / "savegame.tmp-4242-0") << "half a sa";
  // This leftover is a link, so the cleanup has to remove the link and leave its target, which is
  // checked at the end.
  std::filesystem::create_symlink(outside, dir / "savegame.bak.tmp-4242-1");
  std::ofstream(dir / "savegame.unreadable-20260101-120000") << "kept for the player";
  storage.removeLeftovers();
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"savegame", "savegame.bak", "savegame.hour",
                                                 "savegame.unreadable-20260101-120000"}));
  EXPECT_TRUE(std::filesystem::exists(outside));
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(outside.parent_path());
}

TEST(SaveStorageTest, TwoWritersOnOneFolderNeverMixTheirSaves) {
  // Each write's temporary file is its own, so whichever rename lands last, the slot holds
  // one whole save.
  const auto dir = freshDir("two");
  platform::FileStorage a(dir), b(dir);
  // The two saves differ in letter and in length, so a mix shows. 30000 b's followed by 20000 a's,
  // for example, equals neither of them.
  const std::string saveA(50000, 'a'), saveB(30000, 'b');
  // Both threads add to this count, so it is atomic.
  std::atomic<int> failed{0};
  auto writeMany = [&](platform::FileStorage& s, const std::string& data) {
    for (int i = 0; i < 200; ++i)
      if (!s.write("savegame", data)) ++failed;
  };
  // std::thread copies its arguments, so std::ref is needed for each thread to write through the
  // storage declared above.
  std::thread first(writeMany, std::ref(a), saveA), second(writeMany, std::ref(b), saveB);
  first.join();
  second.join();
  EXPECT_EQ(failed, 0);
  // The backup is checked as well, since either writer may have made it while the other was at
  // work.
  for (const char* slot : {"savegame", "savegame.bak"}) {
    const auto text = a.read(slot);
    ASSERT_TRUE(text) << slot;
    EXPECT_TRUE(*text == saveA || *text == saveB) << slot << " is mixed";
  }
  std::filesystem::remove_all(dir);
}

TEST(SaveStorageTest, OnlyARegularFileWithinTheLimitIsRead) {
  struct Case {
    const char* what;
    // Puts the unwanted thing at the slot's path. The reason below is a piece of the message that
    // reading it must give.
    std::function<void(const std::filesystem::path& slot)> make;
    const char* reason;
  };
  const auto outside = freshDir("outside") / "a-save";
  // The target is a small regular file, so the link to it is refused for being a link and not for
  // its size or kind.
  std::ofstream(outside) << "{}";
  const Case cases[] = {
      {"a named pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a named pipe"},
      {"a link to a save", [&](const auto& p) { std::filesystem::create_symlink(outside, p); }, "symbolic link"},
      {"a link to an endless device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "symbolic link"},
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "a folder"},
      {"a sparse file of 3 GB",
       [](const auto& p) {
         std::ofstream(p).close();
         // 3 << 30 is 3221225472, too large for a 32-bit int, so the constant is unsigned long
         // long. resize_file sets the length without writing the bytes.
         std::filesystem::resize_file(p, 3ull << 30);
       },
       "3221225472 bytes, more than any save"},
      {"one byte too many", [](const auto& p) { std::ofstream(p) << std::string(rt::kMaxSlotBytes + 1, ' '); },
       "1048577 bytes"},
  };
  for (const Case& c : cases) {
    const auto dir = freshDir("kind");
    c.make(dir / "savegame");
    platform::FileStorage storage(dir);
    try {
      // A slot that exists but is unfit throws, unlike a missing one, which gives an empty
      // optional.
      storage.read("savegame");
      // Reached only when nothing was thrown. The failure is recorded and the loop goes on, so the
      // other kinds are still tried.
      ADD_FAILURE() << c.what << " was read";
    } catch (const rt::SnapshotError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
    // Kept aside under another name, and never replaced with a backup of it.
    ASSERT_TRUE(storage.keepAside("savegame")) << c.what;
    ASSERT_TRUE(storage.write("savegame", "new game")) << c.what;
    EXPECT_EQ(storage.read("savegame"), "new game") << c.what;
    // The slot was moved aside before the write, so the write found nothing to turn into a backup.
    EXPECT_FALSE(storage.read("savegame.bak")) << c.what;
    std::filesystem::remove_all(dir);
  }
  const auto dir = freshDir("limit");
  // The other side of the limit: 1048577 bytes were refused above, and exactly 1048576 must be
  // read whole.
  std::ofstream(dir / "savegame") << std::string(rt::kMaxSlotBytes, ' ');
  EXPECT_EQ(platform::FileStorage(dir).read("savegame")->size(), rt::kMaxSlotBytes) << "the limit itself is a save";
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(outside.parent_path());
}

}  // namespace

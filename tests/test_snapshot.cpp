// The snapshot archive: a running world written and read back whole.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using testing_support::RuntimeFixture;

namespace {

// Counts its steps and keeps a value of its own.
struct Runner : rt::Element {
  static constexpr const char* kKind = "Runner";
  int steps = 0;
  std::string note = "fresh";
  int fired = 0;
  void onCreate() override { note = "created"; }
  void onStep() override { ++steps; }
  void onTimer(int) override { ++fired; }
  // The same calls write the fields into a snapshot and read them back. A field left out here
  // would be missing from both snapshots the test compares, so their equality would not reveal it.
  void describe(rt::Archive& a) override {
    a.field("steps", steps);
    a.field("note", note);
    a.field("fired", fired);
  }
};

class SnapshotTest : public ::testing::Test, public RuntimeFixture {
 protected:
  void SetUp() override {
    world->kinds().add<Runner>();
    world->addPath({"loop", {{{0, 0}}, {{100, 0}}}});
    world->addRoom({"a", 540, 960, 0, 0, {}});
    // The view's origin differs from that of room a, so a viewX of 7 shows that the view followed
    // the restored room.
    world->addRoom({"b", 540, 960, 7, 3, {}});
    world->start();
  }
};

TEST_F(SnapshotTest, ARunningWorldComesBackWholeAndKeepsRunning) {
  auto& moving = world->create<Runner>(10, 20);
  moving.sprite = "spr_anim";
  moving.imageSpeed = 0.25;
  moving.setMotion(45, 3);
  moving.setGravity(0.5, 270);
  // The timer outlasts the snapshot: 5 frames run before it and 8 after, 13 in all against the 10
  // set here, so it must fire in both worlds after the restore.
  moving.setTimer(3, 10);
  moving.persistent = true;
  // It is not persistent, so it stays behind when room b is entered; the two elements expected
  // after the restore are moving and local.
  auto& walker = world->create<Runner>(0, 0);
  walker.followPath(world->path("loop"), 7);
  world->gotoRoom("b");
  frames(1);  // b is entered; only the persistent element came along
  auto& local = world->create<Runner>(5, 5);
  // This one fires within the 4 frames before the snapshot, so its count of 1 must come out of the
  // archive and must not grow afterwards.
  local.setTimer(0, 2);
  frames(4);
  const auto doc = world->snapshot();

  // A second world, built the same way, reads the snapshot.
  RuntimeFixture other;
  other.world->kinds().add<Runner>();
  other.world->addPath({"loop", {{{0, 0}}, {{100, 0}}}});
  other.world->addRoom({"a", 540, 960, 0, 0, {}});
  other.world->addRoom({"b", 540, 960, 7, 3, {}});
  other.world->start();
  bool committed = false;
  other.world->restoreLater(doc, [&] { committed = true; });
  // No frame has run since the call, so the callback was called before restoreLater returned.
  EXPECT_TRUE(committed);
  EXPECT_EQ(other.world->room().name, "b");
  EXPECT_EQ(other.world->viewX, 7);
  auto restored = other.world->all<Runner>();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->note, "created") << "restored without running onCreate again";
  EXPECT_EQ(restored[0]->id(), moving.id());

  // Both worlds run on identically: motion, gravity, animation and timers.
  frames(8);
  other.frames(8);
  EXPECT_EQ(other.world->snapshot(), world->snapshot());
  EXPECT_EQ(restored[0]->fired, 1) << "the timer set for 10 frames fired after 5 + 5";
  EXPECT_EQ(restored[1]->fired, 1);
}

TEST_F(SnapshotTest, AnUnreadableSnapshotLeavesTheRunningWorldUntouched) {
  world->create<Runner>(1, 2);
  const auto good = world->snapshot();
  struct Case {
    const char* what;
    nlohmann::json doc;
  };
  // Each document is a full copy of the good one with a single thing broken, so each refusal has
  // one cause.
  auto unknownKind = good;
  unknownKind["elements"][0]["kind"] = "NoSuchKind";
  auto badValue = good;
  badValue["elements"][0]["base"]["x"] = "left";
  auto badRoom = good;
  badRoom["room"] = "nowhere";
  auto badId = good;
  badId["elements"][0]["id"] = 999999;
  for (const Case& c : {Case{"unknown kind", unknownKind}, Case{"bad value", badValue}, Case{"bad room", badRoom},
                        Case{"id past the counter", badId}, Case{"empty", nlohmann::json::object()}}) {
    bool committed = false;
    EXPECT_THROW(world->restoreLater(c.doc, [&] { committed = true; }), rt::SnapshotError) << c.what;
    EXPECT_FALSE(committed) << c.what;
    // One Runner means that the failed restore neither removed the running element nor left a
    // half-read one beside it.
    EXPECT_EQ(world->count<Runner>(), 1) << c.what;
  }
}

}  // namespace

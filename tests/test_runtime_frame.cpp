// The frame order and the phase rules every handler relies on.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "runtime/Numbers.h"

using testing_support::RuntimeFixture;

namespace {

// Null outside a FrameTest, so a Probe handler that runs with no test's log in place writes
// nothing instead of reaching a dead vector.
std::vector<std::string>* g_log = nullptr;

// Records each handler call as "name:handler".
struct Probe : rt::Element {
  static constexpr const char* kKind = "Probe";
  // The create handler runs before the caller can set a name, so a new Probe logs "p:create"
  // whatever it is called later.
  std::string name = "p";
  void log(const std::string& h) {
    if (g_log) g_log->push_back(name + ":" + h);
  }
  void onCreate() override { log("create"); }
  void onBeforeStep() override { log("before"); }
  void onTimer(int n) override { log("timer" + std::to_string(n)); }
  void onPress() override { log("press"); }
  void onRelease() override { log("release"); }
  void onLeave() override { log("leave"); }
  void onPressAnywhere(double, double) override { log("anywhere"); }
  void onStep() override { log("step"); }
  void onAnimationEnd() override { log("animend"); }
  void onAfterStep() override { log("after"); }
  void onDraw(rt::Canvas&) override { log("draw"); }
  void onDestroy() override { log("destroy"); }
};

class FrameTest : public ::testing::Test, public RuntimeFixture {
 protected:
  std::vector<std::string> log;
  // The order of adding matters: start enters "first", and gotoNextRoom then leads to "second".
  void SetUp() override {
    g_log = &log;
    world->addRoom({"first", 540, 960, 0, 0, {}});
    world->addRoom({"second", 540, 960, 0, 0, {}});
    world->start();
  }
  void TearDown() override { g_log = nullptr; }
  // Clears the whole log, not just the new probe's create entry, so make all the probes before the
  // frames whose log is compared. The picture is 20 x 20 and centred on the position: at the
  // default 100, 100 it reaches about 90 to 110 both ways.
  Probe& probe(const std::string& name, double x = 100, double y = 100) {
    auto& p = world->create<Probe>(x, y);
    p.name = name;
    p.sprite = "spr_box";
    log.clear();
    return p;
  }
};

TEST_F(FrameTest, PhasesRunInTheFrameOrder) {
  auto& p = probe("p");
  // A timer set to 1 fires in the very next frame, so this single frame shows where timers fall
  // among the phases.
  p.setTimer(0, 1);
  world->pointerDown(100, 100);
  frames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"p:before", "p:timer0", "p:anywhere", "p:press", "p:step", "p:after", "p:draw"}));
}

// A handler that creates or destroys others in the middle of a phase.
struct Spawner : rt::Element {
  static constexpr const char* kKind = "Spawner";
  // Kept as an id and looked up at each step, so a victim already gone is passed over rather than
  // reached through a stale reference.
  rt::ElementId victim = 0;
  void onStep() override {
    auto& child = world().create<Probe>(0, 0);
    child.name = "child";
    if (auto* v = world().find(victim)) v->destroy();
  }
};

TEST_F(FrameTest, ElementsMadeOrDestroyedInAPhaseJoinOrLeaveFromTheNextPhase) {
  // The spawner is made before the victim and steps first. The victim has had its before-step by
  // then, but is destroyed ahead of its own step, so "victim:step" is missing from the log. Its
  // destroy handler runs at once, inside the spawner's step.
  auto& spawner = world->create<Spawner>(0, 0);
  auto& victim = probe("victim");
  spawner.victim = victim.id();
  frames(1);
  // The child was created during the step: it has no step this frame, but draws.
  EXPECT_EQ(log,
            (std::vector<std::string>{"victim:before", "p:create", "victim:destroy", "child:after", "child:draw"}));
}

TEST_F(FrameTest, TimersFireNFramesLaterRestartAndDieWithTheirElement) {
  struct Case {
    // A timer set again before it fires starts its count anew. In the last case it is set to 5,
    // then set to 5 again after frame 2, and so fires in frame 7 rather than 5. With resetAtFrame
    // at -1 the reset would need frame 0, which the loop does not run.
    int setAt, frames, resetAtFrame;
    int firesAfter;  // -1: never
  };
  for (const Case c : {Case{3, 10, -1, 3}, Case{1, 10, -1, 1}, Case{5, 10, 2, 7}}) {
    auto& p = probe("t");
    p.setTimer(2, c.setAt);
    int fired = -1;
    for (int f = 1; f <= c.frames; ++f) {
      if (f == c.resetAtFrame + 1) p.setTimer(2, c.setAt);
      log.clear();
      frames(1);
      if (std::count(log.begin(), log.end(), "t:timer2")) fired = f;
      if (fired > 0) break;
    }
    EXPECT_EQ(fired, c.firesAfter) << "set to " << c.setAt;
    // The next case's probe is also named "t", so this one must go first or its timer could be
    // taken for the new one's.
    p.destroy();
  }
  // One of the timer's two frames has passed when the element is destroyed, so it would have fired
  // within the three frames that follow.
  auto& doomed = probe("d");
  doomed.setTimer(0, 2);
  frames(1);
  doomed.destroy();
  log.clear();
  frames(3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "d:timer0"), 0);
}

TEST_F(FrameTest, InputReachesEveryElementUnderThePointerAndIsNeverConsumed) {
  probe("below", 100, 100).depth = 10;
  probe("above", 105, 105).depth = -10;
  probe("far", 300, 300);
  // The point 102, 102 lies in both boxes, about 90 to 110 and 95 to 115, so "above" would hide
  // the press from "below" if depth decided who hears it.
  world->pointerDown(102, 102);
  frames(1);
  for (const char* who : {"below", "above"})
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(who) + ":press"), log.end()) << who;
  EXPECT_EQ(std::find(log.begin(), log.end(), "far:press"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "far:anywhere"), log.end());

  // The release goes to whatever it happens over, wherever the press began.
  log.clear();
  world->pointerMove(300, 300);
  world->pointerUp(300, 300);
  frames(1);
  for (const char* who : {"below", "above"})
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(who) + ":leave"), log.end()) << who;
  EXPECT_NE(std::find(log.begin(), log.end(), "far:release"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "below:release"), log.end());
}

TEST_F(FrameTest, AnElementWithoutAPictureHearsOnlyPressesAnywhere) {
  auto& p = probe("bare");
  // The pointer comes down exactly on the element's position, so only the lack of a picture, and
  // with it of a box, keeps the press away.
  p.sprite.clear();
  world->pointerDown(100, 100);
  frames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bare:press"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bare:anywhere"), 1);
}

TEST_F(FrameTest, RoomMovesHappenAtTheFrameEndAndOnlyPersistentElementsStay) {
  probe("keeper").persistent = true;
  probe("local");
  // Only asks for the move. The frame still runs in the first room, and the change comes at its
  // end.
  world->gotoNextRoom();
  frames(1);
  EXPECT_EQ(world->room().name, "second");
  // The room took "local" without its destroy handler.
  EXPECT_EQ(std::count(log.begin(), log.end(), "local:destroy"), 0);
  // Drops the steps made in the first room, so those found below belong to the second.
  log.clear();
  frames(1);
  EXPECT_NE(std::find(log.begin(), log.end(), "keeper:step"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "local:step"), log.end());
  world->gotoRoom("first");
  frames(1);
  EXPECT_EQ(world->room().name, "first");
}

// A plain picture, drawn as the base draws it.
struct Picture : rt::Element {
  static constexpr const char* kKind = "Picture";
};

// A frame that ends in a room change draws nothing: the screen keeps the room as it was,
// not the room with part of it already taken down; the next frame shows the new room.
TEST_F(FrameTest, AFrameEndingInARoomChangeKeepsTheLastFrameOnShow) {
  world->create<Picture>(100, 100).sprite = "spr_box";
  auto& panel = world->create<Picture>(300, 300);
  panel.sprite = "spr_box";
  frames(1);
  const auto withPanel = canvas.toJson();
  // One drawing command for each of the two pictures.
  ASSERT_EQ(withPanel.size(), 2u);
  panel.destroy();
  world->gotoNextRoom();
  frames(1);
  EXPECT_EQ(canvas.toJson(), withPanel);
  EXPECT_EQ(world->room().name, "second");
  frames(1);
  // Neither picture is persistent, so nothing is left to draw in the second room.
  EXPECT_TRUE(canvas.toJson().empty()) << "the new room is drawn from its first frame";
}

TEST_F(FrameTest, DestroyByKindRunsEachDestroyHandlerOnce) {
  probe("a");
  probe("b");
  world->destroyAll<Probe>();
  // The second call finds nothing left, so no handler runs twice. No frame runs in between: the
  // elements stop counting as soon as they are destroyed.
  world->destroyAll<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"a:destroy", "b:destroy"}));
  EXPECT_EQ(world->count<Probe>(), 0);
}

TEST_F(FrameTest, AnimationAtFractionalSpeedCompletesItsCycle) {
  auto& p = probe("anim");
  p.sprite = "spr_anim";  // 4 pictures
  p.imageSpeed = 0.5;
  int endedAt = 0;
  // At half a picture a frame, 4 pictures take 8 frames, and the image is then back at 0. The
  // limit of 10 stops the loop if the end is never reported.
  for (int f = 1; f <= 10 && !endedAt; ++f) {
    log.clear();
    frames(1);
    if (std::count(log.begin(), log.end(), "anim:animend")) endedAt = f;
  }
  EXPECT_EQ(endedAt, 8);
  EXPECT_DOUBLE_EQ(p.image, 0);
}

TEST_F(FrameTest, BoxAndFramesFollowAChangedPicture) {
  // The picture's entry is looked up once per sprite name; a new name must be seen.
  auto& p = probe("p");
  p.x = p.y = 100;
  p.sprite = "spr_anim";  // 10 x 10, 4 pictures
  EXPECT_EQ(p.frameCount(), 4);
  // 108 is 8 from the centre: outside the small picture's reach of 5, inside the large one's reach
  // of 10.
  EXPECT_FALSE(p.boxContains(108, 100));
  p.sprite = "spr_box";  // 20 x 20, 1 picture
  EXPECT_EQ(p.frameCount(), 1);
  EXPECT_TRUE(p.boxContains(108, 100));
  p.sprite.clear();
  EXPECT_FALSE(p.hasBox());
  // Going back to an earlier name after an empty one must bring its picture back too, not leave
  // the element without a box.
  p.sprite = "spr_anim";
  EXPECT_EQ(p.frameCount(), 4);
}

TEST_F(FrameTest, DrawingGoesByDepthDeepestFirst) {
  // Made in neither depth order nor its reverse, so the order of creation cannot pass for the
  // order of drawing.
  probe("middle").depth = 0;
  probe("front").depth = -5;
  probe("back").depth = 5;
  frames(1);
  std::vector<std::string> draws;
  for (auto& l : log)
    if (l.ends_with(":draw")) draws.push_back(l);
  EXPECT_EQ(draws, (std::vector<std::string>{"back:draw", "middle:draw", "front:draw"}));
}

// Moves and collides; records its collisions.
struct Mover : rt::Element {
  static constexpr const char* kKind = "Mover";
  int hits = 0;
  // Turning both speeds round shows that the handler ran and that its change outlasts the frame.
  void onCollision(rt::Element&) override {
    ++hits;
    hspeed = -hspeed;
    vspeed = -vspeed;
  }
};

TEST_F(FrameTest, SpeedAndDirectionStayConsistentAndGravityPulls) {
  auto& m = world->create<Mover>(0, 0);
  m.setMotion(90, 10);  // straight up
  EXPECT_NEAR(m.vspeed, -10, 1e-9);
  EXPECT_NEAR(m.hspeed, 0, 1e-9);
  // Turning keeps the speed of 10 and changes only where it points. Angles are in degrees,
  // anticlockwise from the right, while y grows downwards: speeds of 3 and -4 therefore point up
  // and to the right, at about 53 degrees.
  m.setDirection(180);
  EXPECT_NEAR(m.hspeed, -10, 1e-9);
  m.hspeed = 3;
  m.vspeed = -4;
  EXPECT_NEAR(m.speed(), 5, 1e-9);
  EXPECT_NEAR(m.direction(), 53.1301, 1e-3);
  m.setMotion(90, 10);
  m.setGravity(1, 270);
  frames(1);
  // The pull of 1 downwards turns -10 into -9 before the element moves. Moving first would have
  // put it at -10.
  EXPECT_NEAR(m.y, -9, 1e-9);  // gravity is added before the move
  EXPECT_NEAR(m.yprevious, 0, 1e-9);
}

TEST_F(FrameTest, TouchingASolidPutsTheMoverBackAndRaisesACollision) {
  auto& wall = world->create<Mover>(100, 0);
  wall.sprite = "spr_box";
  wall.solid = true;
  auto& m = world->create<Mover>(75, 0);
  m.sprite = "spr_box";
  m.collidesWithSolids = true;
  // The mover's right edge is at 85 and the wall's left edge at 90. A step of 8 would take the
  // edge to 93, so the mover is put back at 75 and its handler reverses the speed.
  m.hspeed = 8;
  frames(1);
  EXPECT_EQ(m.hits, 1);
  EXPECT_NEAR(m.x, 75, 1e-9);
  EXPECT_NEAR(m.hspeed, -8, 1e-9);
  m.hspeed = 0;
  // Direction 0, to the right, for at most 1 pixel. There is room for all of it, while the call
  // for 10 below gets only 4 before the edges meet at 90.
  m.moveContactSolid(0, 1);
  EXPECT_NEAR(m.x, 76, 1e-9);
  m.moveContactSolid(0, 10);
  EXPECT_NEAR(m.x, 80, 1e-9);  // stops before entering the wall at 90
}

TEST_F(FrameTest, PathFollowingStartsAgainAtTheRoutesEnd) {
  world->addPath({"route", {{{0, 0}}, {{10, 0}}}});
  auto& m = world->create<Mover>(0, 0);
  m.followPath(world->path("route"), 4);
  std::vector<double> xs;
  for (int i = 0; i < 4; ++i) {
    frames(1);
    xs.push_back(m.x);
  }
  // The third step would reach 12 on a route 10 long. The element starts again at exactly 0 and
  // the 2 left over are dropped, so the next step gives 4, not 6.
  EXPECT_EQ(xs, (std::vector<double>{4, 8, 0, 4}));
}

TEST(Numbers, ComparisonsUseOneTolerance) {
  struct Case {
    double a, b;
    bool eq, lt, le, gt, ge;
  };
  // A difference of 0.000009 counts as equal, so lt and gt are false while le and ge are true. A
  // difference of 0.0001 is already a real one.
  for (const Case c : {Case{1, 1.000009, true, false, true, false, true},
                       Case{1, 1.0001, false, true, true, false, false}, Case{2, 1, false, false, false, true, true}}) {
    EXPECT_EQ(rt::eq(c.a, c.b), c.eq) << c.a << " " << c.b;
    EXPECT_EQ(rt::lt(c.a, c.b), c.lt) << c.a << " " << c.b;
    EXPECT_EQ(rt::le(c.a, c.b), c.le) << c.a << " " << c.b;
    EXPECT_EQ(rt::gt(c.a, c.b), c.gt) << c.a << " " << c.b;
    EXPECT_EQ(rt::ge(c.a, c.b), c.ge) << c.a << " " << c.b;
  }
  // The line for true lies at one half, not at zero: 0.5 itself is still false.
  EXPECT_FALSE(rt::truthy(0.5));
  EXPECT_TRUE(rt::truthy(0.50001));
}

}  // namespace

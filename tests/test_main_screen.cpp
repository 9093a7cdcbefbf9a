// The main screen: the purse and markers, the bar buttons, tap feedback, flying pieces,
// the motion blur and the crew.
#include <cmath>
#include <map>
#include <set>

#include "GameFixture.h"
#include "core/Catalogue.h"
#include "core/MotionBlur.h"
#include "core/NumberText.h"
#include "core/Panel.h"
#include "game/Keys.h"
#include "game/sys_global_code.h"
#include "screens/crew/CrewMember.h"
#include "screens/crew/DeliveryScooter.h"
#include "screens/crew/MainCharacter.h"
#include "screens/crew/ScooterSoundTrigger.h"
#include "screens/main/ExitDialog.h"
#include "screens/main/FlyingPiece.h"
#include "screens/main/HubButton.h"
#include "screens/main/MultiplierBadge.h"
#include "screens/main/SolidBlock.h"
#include "screens/main/TapMark.h"
#include "screens/main/TopBar.h"

using testing_support::GameFixture;

namespace {

// The pairs sit on either side of a comma's arrival: 999 has none, 1000 gains the first. The last
// value, 1e15, must come out as sixteen plain digits in groups, not in exponent form.
TEST(NumberText, DigitsAreGroupedFromTheRight) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                       Case{95175287168, "95,175,287,168"}, Case{1e15, "1,000,000,000,000,000"}}) {
    EXPECT_EQ(game::groupDigits(c.value), c.text);
  }
}

// Up to its limit a text keeps full size; past it, each further character costs a fixed step. For
// prices, 14 characters (commas counted) give scale 0.956 and drop 0.5, and 15 give 0.912 and 1.0,
// so one character is worth 0.044 and 0.5. The purse has its own limit: 19 characters still fit
// whole, 21 do not.
TEST(NumberText, LongFiguresShrinkAndDrop) {
  struct Case {
    std::string text;
    int limit;
    double shrink, drop, scale, lower;
  };
  using game::kPriceDrop, game::kPriceLimit, game::kPriceShrink, game::kPurseDrop, game::kPurseLimit,
      game::kPurseShrink;
  for (const Case& c : {Case{"95,175,287", kPriceLimit, kPriceShrink, kPriceDrop, 1, 0},
                        Case{"95,175,287,168", kPriceLimit, kPriceShrink, kPriceDrop, 0.956, 0.5},
                        Case{"195,175,287,168", kPriceLimit, kPriceShrink, kPriceDrop, 0.912, 1.0},
                        Case{game::groupDigits(999999999999999), kPurseLimit, kPurseShrink, kPurseDrop, 1, 0},
                        Case{game::groupDigits(1e15), kPurseLimit, kPurseShrink, kPurseDrop, 0.976, 0.8}}) {
    const auto fit = game::fitScale(c.text, c.limit, c.shrink, c.drop);
    EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.text;
    EXPECT_NEAR(fit.drop, c.lower, 1e-9) << c.text;
  }
}

class MainScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
  }
  // The SolidBlock (index in creation order) a piece bounces off first, or -1, and how
  // many frames the piece lives.
  std::pair<int, int> followPiece(game::FlyingPiece& piece) {
    // The id outlives the piece. Once the piece is gone the reference must not be read, so
    // find(id) is asked before each use of it.
    const auto id = piece.id();
    const auto blocks = world().all<game::SolidBlock>();
    int bounced = -1, lived = 0;
    // Frames go on being counted after the first bounce, because the caller also wants the whole
    // life; 200 is a stop for a piece that would never go.
    for (; world().find(id) && lived < 200; ++lived) {
      const double vspeed = piece.vspeed;
      frames(1);
      // Free flight only adds gravity; a bounce turns the speed round.
      if (bounced >= 0 || !world().find(id) || std::abs(piece.vspeed - (vspeed + 0.9)) < 1e-9) continue;
      // Reached once at most, in the frame of the first bounce. The nearest block is taken as the
      // one that was hit.
      double nearest = 1e9;
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Distance from the piece's centre to the block's edge along one axis, and 0 when the
        // centre lies within the block's span. A block is 20 pixels from centre to edge at scale
        // 1, so at scale 2 a piece 50 away is 10 from the edge.
        const double dx = std::max(0.0, std::abs(piece.x - blocks[i]->x) - 20 * blocks[i]->xscale);
        const double dy = std::max(0.0, std::abs(piece.y - blocks[i]->y) - 20 * blocks[i]->yscale);
        if (std::hypot(dx, dy) < nearest) {
          nearest = std::hypot(dx, dy);
          bounced = static_cast<int>(i);
        }
      }
      // Put back where the frame began, so at most one step from touching (its box is 32 wide).
      EXPECT_LE(nearest, 16 + piece.speed() + 1) << "it bounces where it touches the scenery";
    }
    return {bounced, lived};
  }
  // Reads only what the last drawn frame recorded, so after a change of state a frame has to be
  // drawn before this is asked.
  std::vector<rt::SpriteDraw> drawsOf(const std::string& sprite) {
    std::vector<rt::SpriteDraw> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* s = std::get_if<rt::SpriteDraw>(&e); s && s->sprite == sprite) out.push_back(*s);
    return out;
  }
  // Only the horizontal place is compared, within one pixel; that is enough to tell the bar's
  // markers apart.
  bool markerAt(double x) {
    for (const auto& d : drawsOf("spr_exclamation"))
      if (std::abs(d.x - x) < 1) return true;
    return false;
  }
};

TEST_F(MainScreenTest, ThePurseIsShownWithCommas) {
  // Only the start "1,234,5" is compared later, which leaves the last two digits free to change
  // with income earned during the frame.
  state().goldinhave = 1234567;
  frames(1);
  bool shown = false;
  for (const auto& e : game->canvas().lastFrame())
    if (const auto* t = std::get_if<rt::TextDraw>(&e); t && t->font == "font0") shown = t->text.starts_with("1,234,5");
  EXPECT_TRUE(shown);
}

TEST_F(MainScreenTest, TheBusinessMarkerLightsForEveryItemAtExactlyItsPriceAndNeverAtItsCap) {
  const double hubMarker = game::TopBar::kHubX + 38;
  game::forEachItem([&](game::ItemId id) {
    // Every other item is priced beyond both purses used below (5000 and 1e17), so only the item
    // under test can light the marker. The loop also overwrites that item's price, which is why
    // its own 5000 is set afterwards.
    game::forEachItem([&](game::ItemId other) { state().menumoney[other] = 1e18; });
    state().meunlevel[id] = 0;
    state().menumoney[id] = 5000;
    state().goldinhave = 5000;
    state().buff = 1;  // keeps the passive income from changing the purse
    frames(1);
    EXPECT_TRUE(markerAt(hubMarker)) << "item " << id;
    state().meunlevel[id] = game::capOf(state(), id);
    // Plenty for this item at 5000, yet still short of the 1e18 asked for the others: if the
    // marker stays dark, it is the cap that did it.
    state().goldinhave = 1e17;
    frames(1);
    EXPECT_FALSE(markerAt(hubMarker)) << "item " << id << " at its cap";
    // Undoes the capped level before the next item's turn; item 301 goes back to 1, the others to
    // 0.
    state().meunlevel[id] = id == 301 ? 1 : 0;
  });
}

TEST_F(MainScreenTest, TheNewsMarkerFollowsMenu02show) {
  state().menu02show = 1;
  frames(1);
  EXPECT_TRUE(markerAt(game::TopBar::kInfoX - 38));
  clickKind("InfoBookButton");
  frames(3);
  // Opening the book is what clears the flag; the marker is looked for only after one more frame
  // has been drawn.
  EXPECT_EQ(state().menu02show, 0);
  frames(1);
  EXPECT_FALSE(markerAt(game::TopBar::kInfoX - 38));
}

TEST_F(MainScreenTest, BarButtonsIgnoreInputUnderAPanelAndASlideOffOpensNothing) {
  auto* hub = world().first<game::HubButton>();
  // The flag is raised by hand with no panel present, which shows that the button obeys the flag
  // itself and not the presence of a panel.
  state().backpanonoff = 1;
  pressKind("HubButton");
  frames(1);
  EXPECT_EQ(hub->xscale, 1);
  releaseKind("HubButton");
  // One frame more than the 3 a bar button waits before it acts, so a panel that was going to open
  // would be there by now.
  frames(4);
  EXPECT_EQ(count("BusinessHub"), 0);

  state().backpanonoff = 0;
  pressKind("HubButton");
  frames(1);
  EXPECT_NEAR(hub->xscale, 1.1, 1e-9);
  EXPECT_FALSE(game->audio().isPlaying("e_tap")) << "the button's press silences the tap sound";
  // The finger slides off while still down: the button shrinks back at once, and the release at
  // the same far point must not count as a click.
  world().pointerMove(300, 500);
  frames(1);
  EXPECT_EQ(hub->xscale, 1);
  world().pointerUp(300, 500);
  frames(4);
  EXPECT_EQ(count("BusinessHub"), 0);

  clickKind("HubButton");
  frames(3);
  EXPECT_EQ(count("BusinessHub"), 1);
}

// What covers the screen in the 3 frames before a top-bar button acts keeps it: a panel
// opened under the quit question lost its backdrop and its bars to the question's "no".
TEST_F(MainScreenTest, ATopBarButtonOpensNothingOverWhatCoveredTheScreenMeanwhile) {
  struct Case {
    const char* button;
    const char* panel;
    const char* first;  // what covers the screen first: the quit question or another bar button
  };
  for (const Case c :
       {Case{"HubButton", "BusinessHub", "ExitDialog"}, Case{"InfoBookButton", "InfoBook", "ExitDialog"},
        Case{"InfoBookButton", "InfoBook", "HubButton"}, Case{"HubButton", "BusinessHub", "InfoBookButton"}}) {
    SCOPED_TRACE(::testing::Message() << c.button << " after " << c.first);
    // Compared as std::string because the fields are bare pointers, and == on those would compare
    // addresses instead of letters.
    if (std::string(c.first) == "ExitDialog") {
      clickKind(c.button);
      // No frame is run by the test between the click and the key, so the quit question comes up
      // while the button is still waiting to act.
      game::pressBack(world());
      frames(4);
      EXPECT_EQ(count("ExitDialog"), 1);
      EXPECT_EQ(count(c.panel), 0);
      // Exactly one backdrop: the one that came with the first cover, with no second laid by the
      // late button.
      EXPECT_EQ(count("PanelBackdrop"), 1);
      clickKind("ExitNoButton");
      frames(3);
    } else {
      clickKind(c.first);
      clickKind(c.button);
      frames(4);
      EXPECT_EQ(count(c.panel), 0);
      EXPECT_EQ(count("PanelBackdrop"), 1);
      game::closeAllPanels(world(), true);
      // A bar button ignores input while the flag is 1, so it is cleared along with the panels
      // before the button is tried again.
      state().backpanonoff = 0;
    }
    // After the quit question these two checks bear on the "no" button alone, which must have
    // removed the backdrop and lowered the flag itself; the other branch has cleared up by hand.
    EXPECT_EQ(count("PanelBackdrop"), 0);
    EXPECT_EQ(state().backpanonoff, 0);
    clickKind(c.button);
    frames(3);
    EXPECT_EQ(count(c.panel), 1) << "the button still works";
    game::closeAllPanels(world(), true);
    state().backpanonoff = 0;
  }
}

TEST_F(MainScreenTest, APieceThrownStraightUpFallsAwayBelowTheCounter) {
  // With the scenery gone nothing can turn the piece, and its life depends on speed and gravity
  // only.
  world().destroyKind("SolidBlock");
  struct Case {
    double speed;
    int minFrames, maxFrames;
  };
  // Gravity adds 0.9 a frame. From y 580 at speed 16, the piece is back down past 630 after about
  // 38 frames; at speed 5, after about 17. The bounds leave two frames on either side.
  for (const Case c : {Case{16, 36, 40}, Case{5, 15, 19}}) {
    auto& piece = world().create<game::FlyingPiece>(380, 580);
    piece.setMotion(90, c.speed);
    const auto id = piece.id();
    int lived = 0;
    while (world().find(id) && lived < 200) {
      frames(1);
      ++lived;
    }
    EXPECT_GE(lived, c.minFrames) << "speed " << c.speed;
    EXPECT_LE(lived, c.maxFrames) << "speed " << c.speed;
  }
  // One that never falls below 630 is gone after exactly 120 frames.
  auto& floating = world().create<game::FlyingPiece>(380, 100);
  // Without gravity or speed the piece hangs at y 100, so only its age can end it; 119 frames and
  // then one more pin the exact frame.
  floating.setGravity(0, 270);
  floating.setMotion(0, 0);
  const auto id = floating.id();
  frames(119);
  EXPECT_NE(world().find(id), nullptr);
  frames(1);
  EXPECT_EQ(world().find(id), nullptr);
}

TEST_F(MainScreenTest, APieceTouchingASolidBlockReversesCompletely) {
  world().destroyKind("SolidBlock");
  world().create<game::SolidBlock>(380, 480);
  auto& piece = world().create<game::FlyingPiece>(380, 540);
  // No gravity, so the speed after the bounce can be compared exactly with the speed before it.
  piece.setGravity(0, 270);
  piece.hspeed = 1;
  piece.vspeed = -12;
  // Stops in the first frame in which the piece no longer rises, before anything else can alter
  // its speed. At 12 pixels a frame the 60 between the centres would be used up in five frames, so
  // six are enough to reach the block.
  for (int f = 0; f < 6 && piece.vspeed < 0; ++f) frames(1);
  // Both speeds change sign together: it flies back the way it came.
  EXPECT_EQ(piece.hspeed, -1);
  EXPECT_EQ(piece.vspeed, 12);
}

TEST_F(MainScreenTest, ThrowsFromTheFryerBounceOffTheCounterAndTheChick) {
  struct Case {
    int direction;
    double speed;
    int block;  // 0 the counter left of the fryer, 1 right of it, 2 the inflatable chick; -1 none
  };
  // The case table names blocks by their index, so the test means something only while there are
  // these three.
  ASSERT_EQ(count("SolidBlock"), 3);
  for (const Case c : {Case{120, 8, 0}, Case{110, 10, 0}, Case{60, 8, 1}, Case{70, 10, 1}, Case{45, 16, 2},
                       Case{55, 14, 2}, Case{90, 16, -1}, Case{135, 16, -1}}) {
    SCOPED_TRACE(std::to_string(c.direction) + " degrees at " + std::to_string(c.speed));
    auto& piece = world().create<game::FlyingPiece>(game::sys_global_code::kFryerX, game::sys_global_code::kFryerY);
    piece.setMotion(c.direction, c.speed);
    const auto [block, lived] = followPiece(piece);
    EXPECT_EQ(block, c.block);
    // A piece that nothing else removes lasts 120 frames; a shorter life shows that it fell out
    // below instead of bouncing until its time was up.
    EXPECT_LT(lived, 120) << "it flies back into the fryer and falls away, it does not bounce for ever";
  }
}

TEST_F(MainScreenTest, InPlayPiecesMeetTheSceneryAlsoInAShopSavedBeforeItWasPlaced) {
  // That version saved its blocks out of reach; the restored shop has the scenery's own.
  std::filesystem::copy_file(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "save-2026-12-shop.json",
                             saveDir / "savegame", std::filesystem::copy_options::overwrite_existing);
  // The restart has to follow the copy, since it makes the game load the slot; the blocks are
  // fetched later still, so that they belong to the restored shop.
  game->restart();
  throughStartScreen();
  const auto blocks = world().all<game::SolidBlock>();
  ASSERT_EQ(blocks.size(), 3u);
  std::map<rt::ElementId, std::pair<double, long>> seen;  // vspeed, first frame
  int bounces[3] = {0, 0, 0};
  long longest = 0;
  for (int f = 0; f < 600; ++f) {
    // One tap every ten frames, pressed in one and released in the next: 60 taps over the run.
    if (f % 10 == 0) world().pointerDown(300, 500);
    if (f % 10 == 1) world().pointerUp(300, 500);
    frames(1);
    for (auto* piece : world().all<game::FlyingPiece>()) {
      // A piece seen for the first time only has its speed and frame stored; there is no earlier
      // speed yet to judge a bounce by.
      auto [it, fresh] = seen.try_emplace(piece->id(), piece->vspeed, world().frame());
      // In free flight the speed grows by exactly 0.9 a frame, so any other change is taken as a
      // bounce.
      if (!fresh && std::abs(piece->vspeed - (it->second.first + 0.9)) > 1e-9) {
        // The bounce is credited to each block whose edge is within 40 pixels, a margin that
        // allows for the piece's own size and the step it has just made.
        for (int i = 0; i < 3; ++i)
          if (std::abs(piece->x - blocks[i]->x) < 20 * blocks[i]->xscale + 40 &&
              std::abs(piece->y - blocks[i]->y) < 20 * blocks[i]->yscale + 40)
            ++bounces[i];
      }
      // Updated on every sighting, so the next frame is measured against this one; the first frame
      // stays as stored and gives the age.
      it->second.first = piece->vspeed;
      longest = std::max(longest, world().frame() - it->second.second);
    }
  }
  EXPECT_GT(seen.size(), 100u);
  EXPECT_GT(bounces[0], 0) << "the counter left of the fryer";
  EXPECT_GT(bounces[1], 0) << "the counter right of the fryer";
  EXPECT_GT(bounces[2], 0) << "the inflatable chick";
  EXPECT_LT(longest, 119) << "no piece bounces until its life runs out";
}

TEST_F(MainScreenTest, ABoosterTapSendsUpABadgeThatIsGoneAfter21Frames) {
  // Creating the mark is enough to bring the badge, 50 pixels above the tap, before any frame has
  // run.
  world().create<game::TapMark>(300, 500, game::TapMark::Variant::Quadruple);
  auto badges = world().all<game::MultiplierBadge>();
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_EQ(badges[0]->y, 450);
  EXPECT_EQ(badges[0]->image, 1);
  const auto id = badges[0]->id();
  frames(20);
  ASSERT_NE(world().find(id), nullptr);
  // It climbs 5 pixels a frame: 450 - 20 * 5 = 350.
  EXPECT_NEAR(badges[0]->y, 350, 1e-9);
  frames(1);
  EXPECT_EQ(world().find(id), nullptr) << "removed on its 21st frame, 105 pixels up";
}

// The blur's copies, drawn onto a recording canvas.
struct BlurCase {
  const char* what;
  // Pixels moved and degrees turned within one frame, and the value given to nEngine, where 0
  // leaves a single plain picture.
  double moveX, turn, engine;
  // One copy per pixel moved, up to 1024, or one per 2 degrees turned: 10 pixels give 10, 6
  // degrees give 3. Movement of 0.4 pixels gives just the picture itself.
  std::size_t copies;
  // Each copy gets 2 / copies, never above 1, so a long trail is faint: 3 copies are drawn at 2/3,
  // 10 at 0.2.
  double alpha;
};

TEST_F(MainScreenTest, MotionBlurDrawsATrailForWhatMovedOrTurned) {
  const double third = 2.0 / 3;
  for (const BlurCase c :
       {BlurCase{"still", 0, 0, 1, 1, 1}, BlurCase{"0.4 pixels", 0.4, 0, 1, 1, 1},
        BlurCase{"6 degrees", 0, 6, 1, 3, third}, BlurCase{"10 pixels", 10, 0, 1, 10, 0.2},
        BlurCase{"engine off", 10, 6, 0, 1, 1}, BlurCase{"2000 pixels", 2000, 0, 1, 1024, 2.0 / 1024}}) {
    auto& e = world().create<game::TapMark>(300, 300);
    // The movement is faked through the previous position; the element itself stays at 300.
    e.xprevious = 300 - c.moveX;
    e.yprevious = 300;
    game::MotionBlur blur;
    blur.attach();
    // The turn is measured between frameBegins and frameEnds, so the angle has to change between
    // these two calls.
    blur.frameBegins(e);
    e.angle += c.turn;
    blur.frameEnds(e);
    state().nEngine = c.engine;
    platform::RecordingCanvas canvas;
    canvas.beginFrame(0, 0);
    blur.draw(e, state(), canvas);
    canvas.endFrame();
    ASSERT_EQ(canvas.lastFrame().size(), c.copies) << c.what;
    // Copies are drawn from the farthest to the nearest, which puts the nearest last in the
    // recording and on top.
    const auto& nearest = std::get<rt::SpriteDraw>(canvas.lastFrame().back());
    const auto& farthest = std::get<rt::SpriteDraw>(canvas.lastFrame().front());
    EXPECT_NEAR(nearest.alpha, c.alpha, 1e-9) << c.what;
    if (c.copies > 1 && c.moveX > 0) {
      // Copies are spread evenly over the distance. For 10 pixels the nearest lies 1 behind and
      // the farthest 10; for 2000 the trail stops at 1024, again 1 pixel apart.
      EXPECT_NEAR(300 - nearest.x, std::min(c.moveX, 1024.0) / c.copies, 1e-9) << c.what;
      EXPECT_NEAR(300 - farthest.x, std::min(c.moveX, 1024.0), 1e-9) << c.what;
    }
    if (c.turn > 0 && c.engine > 0) {
      // A turn of 6 degrees in 3 copies makes steps of 2: the farthest is 6 from the element's
      // angle and the nearest 2, all at the same place.
      EXPECT_NEAR(farthest.angle, e.angle + 6, 1e-9);
      EXPECT_NEAR(nearest.angle, e.angle + 2, 1e-9);
      EXPECT_EQ(nearest.x, 300);
    }
    e.destroy();
  }
  state().nEngine = 1;
}

TEST_F(MainScreenTest, HiredCrewAppearWithAGreetingBoxUntilTappedWithNoPanelOpen) {
  auto members = world().all<game::CrewMember>();
  ASSERT_EQ(members.size(), 20u);
  // Index 3 is the fourth member, whose hiring is level 204: the levels run from 201 in the same
  // order.
  auto* four = members[3];
  EXPECT_FALSE(four->visible);
  pressKind("CrewMember", 3);
  frames(1);
  EXPECT_FALSE(four->greeted) << "a hidden member ignores taps";
  // Ends the press, so that the next one counts as a new press and not as the same finger held
  // down.
  world().pointerUp(0, 0);
  state().meunlevel[204] = 1;
  frames(1);
  EXPECT_TRUE(four->visible);
  EXPECT_EQ(four->boxAlpha, 1);
  // The member is now visible, so only the flag can be what makes the next press go unheeded.
  state().backpanonoff = 1;
  pressKind("CrewMember", 3);
  frames(1);
  EXPECT_FALSE(four->greeted);
  world().pointerUp(0, 0);
  state().backpanonoff = 0;
  frames(1);
  pressKind("CrewMember", 3);
  frames(1);
  EXPECT_TRUE(four->greeted);
}

TEST_F(MainScreenTest, AMemberHiredBeforeTheScreenWasBuiltShowsNoBox) {
  // Set before the member is created, unlike in the test above: a member that finds itself already
  // hired when built has nothing to announce.
  state().meunlevel[210] = 1;
  auto& member = world().create<game::CrewMember>(200, 600, 10);
  frames(1);
  EXPECT_TRUE(member.visible);
  EXPECT_EQ(member.boxAlpha, 0);
}

// With every member hired the player still sees the fryer they tap and the counter's
// front: nobody drawn over the cook covers the fryer, nobody stands before the counter,
// and every greeting box is whole on the screen, also in a shop saved with the old layout.
TEST_F(MainScreenTest, AFullCrewKeepsTheFryerAndTheCounterFrontClearAndItsBoxesOnScreen) {
  struct Rect {
    double left, top, right, bottom;
    // Strict comparisons: rectangles that merely share an edge do not meet.
    bool meets(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  // From the pictures: the fryer of spr_main_character, and the counter of the shop's map.
  const Rect fryer{game::sys_global_code::kFryerX - 92, game::sys_global_code::kFryerY - 14,
                   game::sys_global_code::kFryerX + 92, game::sys_global_code::kFryerY + 68};
  const Rect counterFront{206, 614, 538, 700};
  // The world is asked afresh for the cook and the crew on each call, because the check runs again
  // after a restart and earlier pointers would be stale.
  const auto check = [&](const std::string& shop) {
    for (int k = 201; k <= 220; ++k) state().meunlevel[k] = 1;
    frames(1);
    const double cook = world().first<game::MainCharacter>()->depth;
    for (auto* m : world().all<game::CrewMember>()) {
      const auto* info = world().spriteInfo(m->sprite);
      ASSERT_NE(info, nullptr);
      // The walker is checked along the whole of its walk.
      const double from = m->k == game::CrewMember::kWalker ? game::CrewMember::kWalkLeftTurn - 3 : m->x;
      const double to = m->k == game::CrewMember::kWalker ? game::CrewMember::kWalkRightTurn : m->x;
      // The space the picture covers, laid out from its origin. For the walker it stretches from
      // the leftmost place to the rightmost; for the others both ends are the same.
      const Rect body{from - info->originX, m->y - info->originY, to - info->originX + info->width,
                      m->y - info->originY + info->height};
      EXPECT_FALSE(body.meets(counterFront)) << shop << ": member " << m->k << " stands before the counter";
      // A lower depth is drawn later, hence on top. Members behind the cook may overlap the fryer,
      // since they cannot hide it.
      if (m->depth < cook) {
        EXPECT_FALSE(body.meets(fryer)) << shop << ": member " << m->k << " covers the fryer";
      }
    }
    auto* walker = world().all<game::CrewMember>()[game::CrewMember::kWalker - 1];
    for (double x : {game::CrewMember::kWalkLeftTurn - 3, game::CrewMember::kWalkRightTurn}) {
      walker->x = x;
      // Drawn directly without running a frame, so the walker stays at the end of the walk where
      // it has just been put.
      world().draw(game->canvas());
      const auto boxes = drawsOf("spr_hibox");
      EXPECT_EQ(boxes.size(), 20u) << shop;
      for (const auto& b : boxes) {
        // A box reaches 60 pixels to each side of its place, and the view is 540 wide.
        EXPECT_GE(b.x - 60, world().viewX - 1e-9) << shop << ": a box cut off at the left";
        EXPECT_LE(b.x + 60, world().viewX + 540 + 1e-9) << shop << ": a box cut off at the right";
      }
    }
  };
  check("a new shop");
  std::filesystem::copy_file(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "save-2026-12-shop.json",
                             saveDir / "savegame", std::filesystem::copy_options::overwrite_existing);
  game->restart();
  throughStartScreen();
  check("a shop saved with the old layout");
}

TEST_F(MainScreenTest, MemberSevenWalksToAndFro) {
  auto* walker = world().all<game::CrewMember>()[6];
  walker->x = 300;
  walker->walkingRight = true;
  double maxX = 0, minX = 1000;
  // Long enough to go from 300 to the right-hand turn and all the way back to the left-hand one.
  for (int f = 0; f < 400; ++f) {
    frames(1);
    maxX = std::max(maxX, walker->x);
    minX = std::min(minX, walker->x);
    EXPECT_LE(walker->x, 500.0 + 1e-9);
  }
  EXPECT_GT(maxX, 495);
  // The two ends differ: the walker never passes 500 on the right, but may overrun 100 by up to 3
  // on the left before it turns.
  EXPECT_GE(minX, 97 - 1e-9);
  EXPECT_LT(minX, 100);
}

TEST_F(MainScreenTest, RidersTakeTheNewBranchPictureOnlyBeyondABound) {
  auto riders = world().all<game::DeliveryScooter>();
  ASSERT_EQ(riders.size(), 2u);
  frames(30);
  state().map = 3;
  for (auto* r : riders) {
    // Only a rider strictly between its bounds is held to its old picture; beyond them it is free
    // to change.
    if (r->x > r->leftBound() && r->x < game::DeliveryScooter::kRightBound) {
      const double before = r->image;
      frames(1);
      EXPECT_EQ(r->image, before) << "between the bounds the picture stays";
    }
  }
  // Over 800 frames both new pictures, 6 and 7, have to turn up among the two riders.
  std::set<double> seen;
  for (int f = 0; f < 800; ++f) {
    frames(1);
    for (auto* r : riders) seen.insert(r->image);
  }
  EXPECT_TRUE(seen.count(6) && seen.count(7));
}

TEST_F(MainScreenTest, ARiderSoundsItsHornOncePerPassOfTheTrigger) {
  auto riders = world().all<game::DeliveryScooter>();
  auto* trigger = world().first<game::ScooterSoundTrigger>();
  std::vector<bool> before(riders.size(), false);
  int arrivals = 0, horns = 0, contactFrames = 0;
  // Discards sounds made before the count starts, which would otherwise be added to the horns.
  game->audio().takeEvents();
  for (int f = 0; f < 600; ++f) {
    frames(1);
    for (std::size_t i = 0; i < riders.size(); ++i) {
      const bool now = riders[i]->overlaps(*trigger);
      // An arrival is a contact that was not there in the frame before, so a long overlap counts
      // once.
      arrivals += now && !before[i] ? 1 : 0;
      contactFrames += now ? 1 : 0;
      before[i] = now;
    }
    for (const auto& e : game->audio().takeEvents()) horns += e.sound == "e_scooter" ? 1 : 0;
  }
  // Without at least one pass, the comparison of horns with arrivals would hold as 0 equals 0 and
  // prove nothing.
  ASSERT_GT(arrivals, 0);
  EXPECT_GT(contactFrames, 5 * arrivals) << "each contact lasts many frames";
  EXPECT_EQ(horns, arrivals) << "one horn per arrival, not one per frame of contact";
}

}  // namespace

#pragma once
// The base of every screen element. It holds what the runtime moves and draws; a kind
// derives from it and overrides only the handlers it needs.
//
// The frame, in this order (World::runFrame):
//   1. before step      onBeforeStep()      every element alive when the phase began
//   2. timers           onTimer(n)          each timer that reaches 0 this frame
//   3. input            onPress / onRelease / onLeave / onPressAnywhere
//   4. main step        onStep()
//   5. motion           speed, direction, gravity, path; then onCollision() for every
//                       solid element the mover overlaps (it is first put back where the
//                       motion started: solid things are not entered)
//   6. animation        image += imageSpeed; onAnimationEnd() when a cycle completes
//   7. after step       onAfterStep()
//   8. drawing          onDraw(canvas), by depth, deepest (largest) first; skipped in a
//                       frame that ends in a room change, so the screen keeps showing
//                       the room as it was rather than one half taken down
//   At the frame's end: dead elements are swept, then a requested room change or
//   snapshot restore takes place.
//
// Rules every handler may rely on:
//   - Each phase visits the elements alive when it began. An element created during a
//     phase takes part from the next phase on; one destroyed during a phase gets no
//     further handler (its onDestroy runs once, at once).
//   - A timer set to N fires in the timers phase N frames later; setting it again
//     restarts it; clearing it (-1) cancels it; a destroyed element's timers never fire.
//   - Input is never consumed: a press reaches every element whose box holds the
//     pointer (visible or not, whatever lies above it), a release every element it
//     happens over wherever the press began, onLeave fires when the pointer leaves an
//     element's box, and onPressAnywhere reaches every element. Elements without a
//     picture have no box.
//   - Persistent elements survive room changes; the others go with their room, without
//     their onDestroy (only destroy() runs it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Archive.h"
#include "runtime/Canvas.h"

namespace rt {

class World;
struct Notice;
struct SpriteInfo;
struct Path;

using ElementId = std::uint64_t;

class Element {
 public:
  static constexpr int kTimers = 12;

  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  // Handlers. Each is a no-op unless a kind overrides it.
  virtual void onCreate() {}                                   // once, right after creation (not on restore)
  virtual void onBeforeStep() {}                               // phase 1
  virtual void onTimer(int /*timer*/) {}                       // phase 2, when timer n reaches 0
  virtual void onPress() {}                                    // phase 3: pointer went down inside the box
  virtual void onRelease() {}                                  // phase 3: pointer went up inside the box
  virtual void onLeave() {}                                    // phase 3: pointer left the box
  virtual void onPressAnywhere(double /*x*/, double /*y*/) {}  // phase 3, room point
  virtual void onStep() {}                                     // phase 4
  virtual void onCollision(Element& /*solid*/) {}              // phase 5, only if collidesWithSolids
  virtual void onAnimationEnd() {}                             // phase 6
  virtual void onAfterStep() {}                                // phase 7
  virtual void onDraw(Canvas& canvas) { drawSelf(canvas); }    // phase 8
  virtual void onDestroy() {}                                  // once, when destroy() is called
  virtual void onNotice(const Notice& /*notice*/) {}           // between frames
  virtual void onRestored() {}                                 // after a snapshot restore rebuilt every element

  // Own values for the snapshot, in one function for both directions.
  virtual void describe(Archive& /*archive*/) {}

  // Identity.
  ElementId id() const { return id_; }
  const std::string& kind() const { return kind_; }
  bool alive() const { return alive_; }
  World& world() const { return *world_; }

  // Motion: horizontal and vertical speed are the truth; speed and direction follow.
  double speed() const;
  double direction() const;  // degrees, counter-clockwise, y down
  void setSpeed(double s);
  void setDirection(double degrees);
  void setMotion(double directionDegrees, double s);
  void setGravity(double amount, double directionDegrees) {
    gravity = amount;
    gravityDirection = directionDegrees;
  }
  void followPath(const Path* path, double pathSpeed);

  // Timers count frames; -1 is off.
  void setTimer(int n, int frames) { timers_.at(n) = frames; }
  int timer(int n) const { return timers_.at(n); }
  // For a kind's describe: throws SnapshotError when timer n runs longer than the kind
  // ever sets it (its base values are read first).
  void checkTimer(int n, int longest) const;

  // Overlap and contact with solid elements.
  bool boxContains(double px, double py) const;
  bool hasBox() const;
  bool overlaps(const Element& other) const;
  bool overlapsAt(const Element& other, double atX, double atY) const;
  // Moves up to maxDistance along a direction, one pixel at a time, stopping before a solid.
  void moveContactSolid(double directionDegrees, double maxDistance);

  // Draws the element's picture as its base values say.
  void drawSelf(Canvas& canvas) const;
  // The catalogue entry of `sprite` (null when none), looked up again only when
  // `sprite` has changed since the last call: input, overlaps and drawing ask every frame.
  const SpriteInfo* spriteInfo() const;
  int frameCount() const;  // of the current picture, 1 when none

  void destroy();

  // Base values the runtime moves and draws.
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;  // where the element stood when the frame began
  double hspeed = 0, vspeed = 0;
  double gravity = 0, gravityDirection = 270;
  std::string sprite;
  double image = 0, imageSpeed = 0;
  double xscale = 1, yscale = 1, angle = 0, alpha = 1;
  Color blend = kWhite;
  double depth = 0;
  bool visible = true;
  bool persistent = false;
  bool solid = false;
  bool collidesWithSolids = false;
  // False for a kind with no press, release or leave handler: the pointer's walks pass it
  // by (hundreds of flying pieces and tap marks at hard tapping). Set by the kind, not saved.
  bool hearsPointer = true;

 private:
  // The runtime's own steps, which move an element and save and rebuild it.
  friend class World;
  friend class Motion;
  friend class Snapshot;
  World* world_ = nullptr;
  ElementId id_ = 0;
  std::string kind_;
  bool alive_ = true;
  bool pointerInside_ = false;
  std::array<int, kTimers> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::string pathName_;
  const Path* path_ = nullptr;
  mutable std::string lookedUp_;  // the sprite spriteInfo_ belongs to
  mutable const SpriteInfo* spriteInfo_ = nullptr;
  mutable bool spriteKnown_ = false;
  double pathSpeed_ = 0, pathPosition_ = 0, pathStartX_ = 0, pathStartY_ = 0;
};

// A route for path following, in room coordinates; an element that reaches its end
// starts again from its beginning.
struct Path {
  std::string name;
  std::vector<std::array<double, 2>> points;
  double length() const;
  std::array<double, 2> pointAt(double distance) const;
};

}  // namespace rt

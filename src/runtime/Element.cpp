/*
 * Turns an element's base values into motion, collision boxes and draws. Speed and direction are
 * computed from hspeed and vspeed on demand, and their setters write back through setMotion. Box
 * tests, frame counts and drawing share the catalogue entry that spriteInfo() caches, so an
 * element without one neither overlaps anything nor contains a point. Paths are measured here by
 * distance along their segments, which is how Motion places a follower.
 */
#include "runtime/Element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/World.h"

namespace rt {
namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

double Element::speed() const {
  return std::hypot(hspeed, vspeed);
}

// The minus undoes the downward y axis, and atan2's negative half is shifted up by 360: hspeed 0,
// vspeed 3 gives -90, returned as 270.
double Element::direction() const {
  if (hspeed == 0 && vspeed == 0) return 0;
  double d = std::atan2(-vspeed, hspeed) / kRad;
  return d < 0 ? d + 360 : d;
}

void Element::setMotion(double directionDegrees, double s) {
  hspeed = std::cos(directionDegrees * kRad) * s;
  vspeed = -std::sin(directionDegrees * kRad) * s;
}

void Element::setSpeed(double s) {
  // A resting element keeps no direction; it starts along 0 degrees.
  setMotion(direction(), s);
}

void Element::setDirection(double degrees) {
  setMotion(degrees, speed());
}

// Jumps to the first point at once. The name is kept beside the pointer because a snapshot stores
// the name; a null path clears both, and motion then uses hspeed and vspeed again.
void Element::followPath(const Path* path, double pathSpeed) {
  path_ = path;
  pathName_ = path ? path->name : std::string();
  pathSpeed_ = pathSpeed;
  pathPosition_ = 0;
  if (path_ && !path_->points.empty()) {
    x = path_->points.front()[0];
    y = path_->points.front()[1];
  }
}

const SpriteInfo* Element::spriteInfo() const {
  if (!world_) return nullptr;
  // The flag marks that a lookup was made, so a null answer is cached as well.
  if (!spriteKnown_ || lookedUp_ != sprite) {
    spriteInfo_ = world_->spriteInfo(sprite);
    lookedUp_ = sprite;
    spriteKnown_ = true;
  }
  return spriteInfo_;
}

bool Element::hasBox() const {
  return spriteInfo() != nullptr;
}

namespace {
struct Box {
  double l, t, r, b;
};
bool boxOf(const Element& e, double atX, double atY, Box& out) {
  const SpriteInfo* s = e.spriteInfo();
  if (!s) return false;
  double l = atX + (s->boxLeft - s->originX) * e.xscale;
  double r = atX + (s->boxRight - s->originX) * e.xscale;
  double t = atY + (s->boxTop - s->originY) * e.yscale;
  double b = atY + (s->boxBottom - s->originY) * e.yscale;
  // A negative scale swaps the edges. With x 100, origin 10, box 0 to 30 and xscale -1, l is 110
  // and r is 80, so they are sorted to 80 and 110.
  out = {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
  return true;
}
}  // namespace

bool Element::boxContains(double px, double py) const {
  Box b;
  if (!boxOf(*this, x, y, b)) return false;
  return px >= b.l && px < b.r && py >= b.t && py < b.b;
}

bool Element::overlapsAt(const Element& other, double atX, double atY) const {
  Box a, b;
  if (!boxOf(*this, atX, atY, a) || !boxOf(other, other.x, other.y, b)) return false;
  // Strict comparisons: boxes that merely share an edge, one ending at 50 and the other starting
  // there, do not overlap.
  return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

bool Element::overlaps(const Element& other) const {
  return overlapsAt(other, x, y);
}

void Element::moveContactSolid(double directionDegrees, double maxDistance) {
  const double dx = std::cos(directionDegrees * kRad), dy = -std::sin(directionDegrees * kRad);
  auto blocked = [&](double px, double py) {
    for (Element* o : world_->elements())
      if (o != this && o->solid && overlapsAt(*o, px, py)) return true;
    return false;
  };
  double moved = 0;
  // Each step is tested before it is taken, so the element stays at its last free spot. A distance
  // of 2.5 goes 1, 1, 0.5.
  while (moved < maxDistance) {
    const double step = std::min(1.0, maxDistance - moved);
    if (blocked(x + dx * step, y + dy * step)) break;
    x += dx * step;
    y += dy * step;
    moved += step;
  }
}

int Element::frameCount() const {
  const SpriteInfo* s = spriteInfo();
  return s ? s->frames : 1;
}

void Element::drawSelf(Canvas& canvas) const {
  if (sprite.empty() || !canvas.keepsDrawing()) return;
  SpriteDraw d;
  d.sprite = sprite;
  d.info = spriteInfo();
  d.image = static_cast<int>(std::floor(image));
  d.x = x;
  d.y = y;
  d.xscale = xscale;
  d.yscale = yscale;
  d.angle = angle;
  d.alpha = alpha;
  d.blend = blend;
  canvas.sprite(d);
}

void Element::checkTimer(int n, int longest) const {
  archive_detail::checkRange("timer " + std::to_string(n), timer(n), -1, longest);
}

void Element::destroy() {
  if (!alive_) return;
  // Cleared before the handler runs, so a destroy() called from inside onDestroy returns at once.
  alive_ = false;
  onDestroy();
}

double Path::length() const {
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]);
  return total;
}

std::array<double, 2> Path::pointAt(double distance) const {
  if (points.empty()) return {0, 0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double seg = std::hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]);
    // Repeated points make a segment of length 0; skipping it avoids dividing by zero.
    if (distance <= seg && seg > 0) {
      const double f = distance / seg;
      return {points[i - 1][0] + (points[i][0] - points[i - 1][0]) * f,
              points[i - 1][1] + (points[i][1] - points[i - 1][1]) * f};
    }
    distance -= seg;
  }
  // A distance past the end stays on the last point.
  return points.back();
}

}  // namespace rt

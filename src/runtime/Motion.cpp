/*
 * Applies one frame of movement, then of animation, to the list the caller passes. Handlers called
 * on the way may destroy elements, so aliveness is tested again as the loops go on rather than
 * once at the start.
 */
#include "runtime/Motion.h"

#include <cmath>
#include <numbers>

#include "runtime/Element.h"

namespace rt {

void Motion::move(const std::vector<Element*>& live) {
  constexpr double kRad = std::numbers::pi / 180.0;
  // Gathered before anything moves, so a solid flag changed by a collision handler counts only
  // from the next call.
  std::vector<Element*> solids;
  for (Element* e : live)
    if (e->solid) solids.push_back(e);
  for (Element* e : live) {
    if (!e->alive()) continue;
    const double startX = e->x, startY = e->y;
    if (e->path_) {
      const double len = e->path_->length();
      e->pathPosition_ += e->pathSpeed_;
      if (len > 0 && e->pathPosition_ >= len) e->pathPosition_ = 0;  // start the route again
      const auto p = e->path_->pointAt(e->pathPosition_);
      e->x = p[0];
      e->y = p[1];
    } else {
      if (e->gravity != 0) {
        e->hspeed += std::cos(e->gravityDirection * kRad) * e->gravity;
        e->vspeed -= std::sin(e->gravityDirection * kRad) * e->gravity;
      }
      e->x += e->hspeed;
      e->y += e->vspeed;
    }
    if (!e->collidesWithSolids) continue;
    for (Element* s : solids) {
      if (s == e || !s->alive() || !e->alive() || !e->overlaps(*s)) continue;
      // Put back before the handler runs, which therefore sees the starting position; the
      // remaining solids are tested from wherever the handler leaves the element.
      e->x = startX;
      e->y = startY;
      e->onCollision(*s);
    }
  }
}

void Motion::animate(const std::vector<Element*>& live) {
  for (Element* e : live) {
    if (!e->alive() || e->imageSpeed == 0) continue;
    const int n = e->frameCount();
    e->image += e->imageSpeed;
    if (e->image >= n) {
      // Keeps the part beyond the cycle: with 4 frames, 4.25 becomes 0.25. Running backwards,
      // -0.25 becomes 3.75.
      e->image = std::fmod(e->image, n);
      e->onAnimationEnd();
    } else if (e->image < 0) {
      e->image = std::fmod(e->image, n) + n;
      e->onAnimationEnd();
    }
  }
}

}  // namespace rt

/*
 * Keeps short-lived discs in one list: smoke() and rain() append to it, update() ages and removes
 * them, and draw() sends the remainder to the canvas in list order.
 */
#include "runtime/Particles.h"

namespace rt {

double Particles::uniform(double lo, double hi) {
  // Subtracting the engine's minimum, which is not 0, maps its full range onto lo to hi, both ends
  // included.
  return lo + (hi - lo) * (static_cast<double>(engine_() - engine_.min()) / (engine_.max() - engine_.min()));
}

void Particles::smoke(double x, double y, ParticleSize size, Color color) {
  const double r = size == ParticleSize::Small ? 6 : size == ParticleSize::Medium ? 12 : 20;
  for (int i = 0; i < 4; ++i) {
    // Negative vy rises. The fade spreads the starting alpha over the 30 updates of its life.
    items_.push_back({x + uniform(-r, r), y + uniform(-r / 2, r / 2), uniform(-0.4, 0.4), uniform(-2.2, -1.2),
                      r * uniform(0.6, 1.0), 0.25, 0.55, 0.55 / 30, color, 30});
  }
}

void Particles::rain(double viewX, double viewY, double width, double height) {
  // A few small light-blue drops falling across the view.
  for (int i = 0; i < 2; ++i) {
    items_.push_back({viewX + uniform(0, width), viewY + uniform(0, height * 0.3), -0.3, uniform(6, 9),
                      uniform(1.5, 2.5), 0, 0.8, 0.8 / 40, Color{150, 200, 255}, 40});
  }
}

void Particles::update() {
  std::size_t keep = 0;
  for (auto& p : items_) {
    p.x += p.vx;
    p.y += p.vy;
    p.radius += p.grow;
    p.alpha -= p.fade;
    // Survivors are packed to the front in order; keep never passes the element being read, so
    // nothing unread is overwritten.
    if (--p.life > 0 && p.alpha > 0) items_[keep++] = p;
  }
  items_.resize(keep);
}

void Particles::draw(Canvas& canvas) const {
  for (const auto& p : items_) canvas.disc(DiscDraw{p.x, p.y, p.radius, p.alpha, p.color});
}

}  // namespace rt

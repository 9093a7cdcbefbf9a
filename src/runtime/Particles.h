#pragma once
// The runtime's built-in particles, drawn below every element: rising smoke puffs and
// light rain. They are decoration only: not saved, and drawn from their own random stream
// so they never change the game's random numbers.
#include <random>
#include <vector>

#include "runtime/Canvas.h"

namespace rt {

enum class ParticleSize { Small, Medium, Large };

class Particles {
 public:
  void smoke(double x, double y, ParticleSize size, Color color);
  void rain(double viewX, double viewY, double width, double height);
  void update();
  void draw(Canvas& canvas) const;
  void clear() { items_.clear(); }
  std::size_t count() const { return items_.size(); }

 private:
  struct Particle {
    double x, y, vx, vy, radius, grow, alpha, fade;
    Color color;
    int life;
  };
  std::vector<Particle> items_;
  std::minstd_rand engine_{12345};
  double uniform(double lo, double hi);
};

}  // namespace rt

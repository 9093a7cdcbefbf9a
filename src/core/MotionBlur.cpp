#include "core/MotionBlur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameState.h"
#include "runtime/Numbers.h"
#include "runtime/World.h"

namespace game {

void MotionBlur::attach(const std::string& picture) {
  picture_ = picture;
  recordedAngle_ = 0;
  rotation_ = 0;
}

void MotionBlur::draw(const rt::Element& e, const GameState& s, rt::Canvas& canvas) const {
  if (!canvas.keepsDrawing()) return;
  rt::SpriteDraw d;
  d.sprite = picture_.empty() ? e.sprite : picture_;
  // Known, the canvas finds the picture without looking its name up, for every copy.
  if (picture_.empty()) d.info = e.spriteInfo();
  d.image = static_cast<int>(std::floor(e.image));
  d.xscale = e.xscale;
  d.yscale = e.yscale;
  d.blend = e.blend;

  const double L = std::clamp(std::hypot(e.xprevious - e.x, e.yprevious - e.y), 0.0, kMaxTrail);
  const double D = std::atan2(-(e.yprevious - e.y), e.xprevious - e.x);  // radians, backwards
  const double r = rotation_;
  const double R = std::fabs(r);
  if (L + R > 0.5 && rt::truthy(s.nEngine)) {
    // A quality below 1 (or a turn of thousands of degrees) would ask for copies without
    // end; a trail never has more than the copies of the longest jump.
    const double q = std::max(1.0, s.nBlurQuality);
    const double Lq = L / q, Rq = R / (2 * q), rq = r / (2 * q);
    const double n = std::min(std::max(Rq, Lq), kMaxTrail);
    double stepX = 0, stepY = 0;
    if (Lq > 0.5) {
      const double len = Lq / n * q;
      stepX = std::cos(D) * len;
      stepY = -std::sin(D) * len;
    }
    const double a = rq / n * 2 * q;
    d.alpha = std::min(1.0, e.alpha / (n / 2));
    for (double i = n; rt::gt(i, 0); i -= 1) {
      d.x = e.x + i * stepX;
      d.y = e.y + i * stepY;
      d.angle = e.angle + a * i;
      canvas.sprite(d);
    }
    return;
  }
  d.x = e.x;
  d.y = e.y;
  d.angle = e.angle;
  d.alpha = e.alpha;
  canvas.sprite(d);
}

void MotionBlur::describe(rt::Archive& a, const rt::Element& e) {
  a.field("blur_picture", picture_);
  if (!picture_.empty() && !e.world().spriteInfo(picture_))
    throw rt::SnapshotError("blur_picture names no picture of the game");
  a.field("blur_angle", recordedAngle_, -1e9, 1e9);                    // an element's angle
  a.field("blur_rotation", rotation_, -2 * kMaxTrail, 2 * kMaxTrail);  // a turn of more draws no more copies
}

}  // namespace game

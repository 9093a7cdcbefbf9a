#pragma once
// Draws an element as a trail of fading copies from where it is back to where it stood
// when the frame began, fanned out over the angle it turned; plainly when it is still.
#include <string>

#include "runtime/Canvas.h"
#include "runtime/Element.h"

namespace game {

struct GameState;

class MotionBlur {
 public:
  // On creation: which picture to blur (the element's own when empty).
  void attach(const std::string& picture = {});
  void frameBegins(const rt::Element& e) { recordedAngle_ = e.angle; }
  void frameEnds(const rt::Element& e) { rotation_ = e.angle - recordedAngle_; }
  void draw(const rt::Element& e, const GameState& s, rt::Canvas& canvas) const;
  // Of the element `e` that blurs.
  void describe(rt::Archive& a, const rt::Element& e);
  double rotation() const { return rotation_; }

  static constexpr double kMaxTrail = 1024;

 private:
  std::string picture_;
  double recordedAngle_ = 0, rotation_ = 0;
};

}  // namespace game

#pragma once
// A press, release or move of the mouse or a finger, as the window reports it.
#include <cstdint>

namespace platform {

enum class PointerAction { Down, Up, Move };

struct PointerEvent {
  PointerAction action = PointerAction::Down;
  double x = 0, y = 0;           // canvas pixels (0..540, 0..960; outside in the bars)
  int outputX = 0, outputY = 0;  // renderer output pixels, what the ad cards take
  std::int64_t finger = 0;       // 0 for the mouse
};

}  // namespace platform

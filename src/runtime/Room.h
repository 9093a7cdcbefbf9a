#pragma once
// A room: one screen of the game, larger than the canvas or not, with where its view rests
// and what it places when it is entered.
#include <functional>
#include <string>

namespace rt {

class World;

// The canvas every room is seen through.
inline constexpr double kCanvasWidth = 540, kCanvasHeight = 960;

struct Room {
  std::string name;
  double width = 540, height = 960;
  double viewX = 0, viewY = 0;
  std::function<void(World&)> build;  // places the room's own elements when it is entered
};

}  // namespace rt

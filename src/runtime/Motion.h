#pragma once
// The frame's built-in motion and animation phases (5 and 6 in Element.h): what the
// runtime does to an element's base values without the element's own code.
#include <vector>

namespace rt {

class Element;

class Motion {
 public:
  // Path following, or speed and gravity; then contact with solid elements.
  static void move(const std::vector<Element*>& live);
  // Advances each picture's frame and wraps it, telling the element a cycle has ended.
  static void animate(const std::vector<Element*>& live);
};

}  // namespace rt

#pragma once
// One frame's drawing as a list, kept so the next frame can be compared with it: where
// the two lists differ is all that must be painted again. What is equal and stays in
// the same order is left as it stands on screen.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "runtime/Canvas.h"

namespace platform {

// Where a text's lines go, worked out once as it is recorded (canvas pixels, before the
// block is scaled and turned about its anchor).
struct TextLayout {
  std::uint32_t first = 0, count = 0;  // its lines in the frame's list of lines
  double unit = 1;                     // canvas pixels per line texture pixel
  double lineHeight = 0, top = 0;      // from the anchor to the first line's top
  double across = 0;                   // the share of each line's width left of the anchor
};

struct DrawOp {
  std::variant<rt::SpriteDraw, rt::TextDraw, rt::BarDraw, rt::DiscDraw> draw;
  SDL_Rect bounds{};       // output pixels the draw may touch (w = 0: none)
  void* target = nullptr;  // what the canvas resolved it to (its picture); not compared
  // Drawn stretched: SDL samples a stretched picture cut by a clip differently from the
  // whole one, so it is painted whole or not at all.
  bool stretched = false;
  TextLayout text{};  // a text's; not compared
  // Drawn from the picture's ready turned raster (else turned as a quad, until the raster
  // is made): the two differ, so a draw that changes from one to the other is damage.
  bool fromTurned = false;
};

// The areas, in output pixels, where the picture of `now` may differ from that of
// `before`: the bounds of every draw not in their longest common ordered run. Pixels
// outside are covered by the same draws in the same order, so they are unchanged.
// Nearby areas are merged, to at most maxRects. No rectangle when the lists draw the
// same; `everything` when comparing would cost more than painting it all.
struct Damage {
  std::vector<SDL_Rect> rects;
  bool everything = false;
};
// Where a draw of `before` and one of `now` are the same picture in the same place but for
// its frame: the output pixels the two frames may differ in (w = 0: none). False when
// they are not such a pair or where they differ is unknown.
using FrameChange = std::function<bool(const DrawOp& before, const DrawOp& now, SDL_Rect& differs)>;
// Where a draw sets every pixel whatever lies under it (output pixels): an opaque
// picture's rectangle, or a picture's solid parts. Appended to parts.
using Hides = std::function<void(const DrawOp& op, std::vector<SDL_Rect>& parts)>;
// Where a later draw, the same in both frames, hides a change in both, it is no damage:
// the pixels there are that draw's (an open panel over the shop's moving pieces).
Damage damageBetween(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, int maxRects = 8,
                     const FrameChange& frameChange = {}, const Hides& hides = {});

// Whether two sprite draws the canvas resolved to the same picture are placed, scaled,
// turned, faded and tinted alike (their frames may differ).
bool samePlacement(const DrawOp& a, const DrawOp& b);

// Merges overlapping or nearby rectangles until at most maxRects remain.
void mergeRects(std::vector<SDL_Rect>& rects, int maxRects);

// Grows the damage until no stretched draw of `now` is cut by its edge (and merges it
// again); `everything` when that does not settle.
void keepStretchedWhole(Damage& damage, const std::vector<DrawOp>& now, int maxRects = 8);

}  // namespace platform

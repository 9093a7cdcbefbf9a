#pragma once
// What the window canvas's parts share: the renderer they draw on and where the canvas
// lands in its output this frame.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/Canvas.h"

namespace platform {

// The renderer and what it draws into.
struct RenderTarget {
  SDL_Renderer* renderer = nullptr;  // not owned
  bool presents = false;             // a window's renderer: endFrame shows the frame
  bool software = false;             // SDL's software renderer
  SDL_Window* window = nullptr;      // software renderer on a window: presents areas
  SDL_Surface* offscreen = nullptr;  // software renderer on a surface: that surface
  Uint32 twinFormat = 0;             // the window's layout, where solid parts are copied from twins
  bool blendsTinted = false;         // faded turned pictures blended by TintBlend, not by SDL

  // The pixels a software renderer draws on (null on the others).
  SDL_Surface* surface() const { return !software ? nullptr : window ? SDL_GetWindowSurface(window) : offscreen; }
};

// A rectangle (left, top, w, h) given in canvas pixels relative to an anchor before
// scaling, scaled by (xs, ys) and turned by angle (degrees, counter-clockwise) about the
// anchor: how every draw is placed.
struct Placement {
  double anchorX = 0, anchorY = 0;
  double left = 0, top = 0, w = 0, h = 0;
  double xs = 1, ys = 1, angle = 0;
};

// Whether a tw x th raster drawn w x h output pixels is copied pixel for pixel; SDL
// stretches it otherwise.
inline bool copiedAsMade(int tw, int th, double w, double h) {
  return std::abs(tw - w) < 1 && std::abs(th - h) < 1;
}

// Where the canvas lands in the renderer's output.
struct OutputView {
  int offsetX = 0, offsetY = 0;
  double scale = 1;  // output pixels per canvas pixel
  double viewX = 0, viewY = 0;
  SDL_Rect area{};  // the canvas in the output this frame

  double outX(double roomX) const { return offsetX + (roomX - viewX) * scale; }
  double outY(double roomY) const { return offsetY + (roomY - viewY) * scale; }
  // Where a draw may touch the output (output pixels), within the canvas.
  SDL_Rect bounds(const Placement& p) const;
};

inline Uint8 channel(int v) {
  return Uint8(std::clamp(v, 0, 255));
}
inline Uint8 alphaByte(double a) {
  return Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}
inline SDL_Color tint(const rt::Color& c, Uint8 alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), alpha};
}
inline bool plainColour(const SDL_Color& c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace platform

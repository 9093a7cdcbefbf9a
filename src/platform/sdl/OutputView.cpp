#include "platform/sdl/OutputView.h"

namespace platform {
namespace {

// A draw's bounds reach this far beyond its exact edges: smoothing and rounding.
constexpr int kBoundsMargin = 2;

}  // namespace

SDL_Rect OutputView::bounds(const Placement& p) const {
  const double ax = outX(p.anchorX), ay = outY(p.anchorY);
  // The rectangle's corners, scaled and turned counter-clockwise (y down) about the
  // anchor. Small pictures are drawn at the nearest ready step, within the margin.
  const double rad = p.angle * M_PI / 180, c = std::cos(rad), sn = std::sin(rad);
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (int i = 0; i < 4; ++i) {
    const double px = (p.left + (i & 1 ? p.w : 0)) * p.xs * scale, py = (p.top + (i & 2 ? p.h : 0)) * p.ys * scale;
    const double x = ax + px * c + py * sn, y = ay - px * sn + py * c;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  const int l = int(std::floor(x0)) - kBoundsMargin, t = int(std::floor(y0)) - kBoundsMargin;
  SDL_Rect out{l, t, int(std::ceil(x1)) + kBoundsMargin - l, int(std::ceil(y1)) + kBoundsMargin - t};
  SDL_Rect clipped{};
  // Nothing is painted beyond the canvas.
  if (!SDL_IntersectRect(&out, &area, &clipped)) return SDL_Rect{};
  return clipped;
}

}  // namespace platform

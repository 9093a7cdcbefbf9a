/*
 * Builds each filled shape as a convex outline in output coordinates, which fillFan splits into
 * triangles and hands to SDL in one untextured call. Arcs are approximated by short straight
 * steps, and the points must follow the outline in order or the fan would fold over itself. The
 * soft disc takes another path: its alpha is computed pixel by pixel in memory, without a
 * renderer. No state is kept between calls.
 */
#include "platform/sdl/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

constexpr int kArcSteps = 8;  // per quarter circle

// A convex polygon as a fan of triangles around its first point.
template <std::size_t N>
void fillFan(SDL_Renderer* r, const std::array<SDL_FPoint, N>& pts, int count, SDL_Color c) {
  std::array<SDL_Vertex, N> verts;
  std::array<int, (N - 2) * 3> indices;
  for (int i = 0; i < count; ++i) verts[i] = SDL_Vertex{pts[i], c, SDL_FPoint{0, 0}};
  int n = 0;
  // Four points give the triangles (0, 1, 2) and (0, 2, 3): always two fewer than the points,
  // hence the size of indices.
  for (int i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  SDL_RenderGeometry(r, nullptr, verts.data(), count, indices.data(), n);
}

}  // namespace

void fillCircle(SDL_Renderer* r, float cx, float cy, float radius, SDL_Color c) {
  std::array<SDL_FPoint, kArcSteps * 4> pts;
  for (int i = 0; i < kArcSteps * 4; ++i) {
    const double a = i * 2 * M_PI / (kArcSteps * 4);
    pts[i] = {cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a))};
  }
  fillFan(r, pts, int(pts.size()), c);
}

void fillRoundedRect(SDL_Renderer* r, SDL_FRect rect, float radius, SDL_Color c) {
  // Two corners must fit along the shorter side: a 100 x 40 rectangle asked for radius 30 gets 20,
  // and so round ends.
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // In the order the angle sweeps with y pointing down: bottom right, bottom left, top left, top
  // right.
  const std::array<SDL_FPoint, 4> centres{{{rect.x + rect.w - radius, rect.y + rect.h - radius},
                                           {rect.x + radius, rect.y + rect.h - radius},
                                           {rect.x + radius, rect.y + radius},
                                           {rect.x + rect.w - radius, rect.y + radius}}};
  std::array<SDL_FPoint, 4 * (kArcSteps + 1)> pts;
  int n = 0;
  for (int corner = 0; corner < 4; ++corner) {
    // Both ends of the quarter are included, nine points a corner; the straight sides are the
    // joins between one corner's last point and the next one's first.
    for (int i = 0; i <= kArcSteps; ++i) {
      const double a = (corner + double(i) / kArcSteps) * M_PI / 2;
      pts[n++] = {centres[corner].x + radius * float(std::cos(a)), centres[corner].y + radius * float(std::sin(a))};
    }
  }
  fillFan(r, pts, n, c);
}

void drawCross(SDL_Renderer* r, float cx, float cy, float halfSize, float thickness, SDL_Color c) {
  const float t = thickness / 2 / float(M_SQRT2);
  for (int s : {1, -1}) {
    const SDL_FPoint a{cx - halfSize, cy - s * halfSize}, b{cx + halfSize, cy + s * halfSize};
    // The two equal components make its length thickness / 2: for thickness 4, t is about 1.41 and
    // the length 2.
    const SDL_FPoint side{-s * t, t};  // half the thickness, across the bar
    const std::array<SDL_FPoint, 4> quad{{{a.x + side.x, a.y + side.y},
                                          {a.x - side.x, a.y - side.y},
                                          {b.x - side.x, b.y - side.y},
                                          {b.x + side.x, b.y + side.y}}};
    fillFan(r, quad, 4, c);
  }
}

SurfacePtr makeSoftDisc(int size) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return nullptr;
  auto* px = static_cast<Uint8*>(s->pixels);
  const double half = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
      // Solid to half the radius, then a smooth fall to the rim.
      const double t = std::clamp((1.0 - d) / 0.5, 0.0, 1.0);
      // Smoothstep, level at both ends so no ring shows: at three quarters of the radius t is 0.5,
      // a is 0.5 and the alpha byte 128.
      const double a = t * t * (3 - 2 * t);
      Uint8* p = px + y * s->pitch + x * 4;
      // White even where fully clear, so linear scaling doesn't pull a dark edge into the rim.
      p[0] = p[1] = p[2] = 255;
      p[3] = Uint8(std::lround(a * 255));
    }
  }
  return s;
}

}  // namespace platform

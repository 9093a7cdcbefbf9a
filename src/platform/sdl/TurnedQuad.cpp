#include "platform/sdl/TurnedQuad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/Avx2.h"
#include "platform/sdl/Div255.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// How far from the output's corner a mesh's corners may lie to be drawn here, in pixels.
constexpr float kFarthest = 1 << 20;

#if defined(__SSE2__)
// Two texels in 16-bit lanes (B, G, R, A each) over two of dst, as the one-pixel loop
// below does it.
inline __m128i blendTwo(__m128i t, __m128i tint, __m128i d, __m128i alphaLanes) {
  t = div255x8(_mm_mullo_epi16(t, tint));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
  // Colours times their alpha; the alpha lane keeps the alpha itself.
  const __m128i s =
      _mm_or_si128(_mm_andnot_si128(alphaLanes, div255x8(_mm_mullo_epi16(t, a))), _mm_and_si128(alphaLanes, t));
  return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(255)))));
}

// The same where the texels are white: a texel tinted is the tint with its alpha faded,
// so the colours need no multiplying of their own. a: each pixel's faded alpha in its four
// lanes; tint: the tint's colours, 255 in the alpha lane.
inline __m128i blendTwoWhite(__m128i a, __m128i tint, __m128i d) {
  return _mm_add_epi16(div255x8(_mm_mullo_epi16(tint, a)),
                       div255x8(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(255)))));
}
#endif

#if defined(CRUMBEAK_HAS_AVX2_PATH)
// blendTwo and blendTwoWhite for twice as many pixels.
CRUMBEAK_AVX2 inline __m256i blendFourWide(__m256i t, __m256i tint, __m256i d, __m256i alphaLanes) {
  t = div255x16(_mm256_mullo_epi16(t, tint));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xff), 0xff);
  const __m256i s = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, div255x16(_mm256_mullo_epi16(t, a))),
                                    _mm256_and_si256(alphaLanes, t));
  return _mm256_add_epi16(s, div255x16(_mm256_mullo_epi16(d, _mm256_xor_si256(a, _mm256_set1_epi16(255)))));
}

CRUMBEAK_AVX2 inline __m256i blendFourWhite(__m256i a, __m256i tint, __m256i d) {
  return _mm256_add_epi16(div255x16(_mm256_mullo_epi16(tint, a)),
                          div255x16(_mm256_mullo_epi16(d, _mm256_xor_si256(a, _mm256_set1_epi16(255)))));
}

// Eight texels as the four-at-a-time loop below does four (eachEightShown skips the clear
// ones); unpacking and packing work within each half, so the pixels come back in their order.
struct BlendMeshEight {
  CRUMBEAK_AVX2 BlendMeshEight(SDL_Color c, bool keepsAlpha, bool whiteTexels)
      : white(whiteTexels),
        ta(c.a),
        tint(_mm256_set_epi16(ta, c.r, c.g, c.b, ta, c.r, c.g, c.b, ta, c.r, c.g, c.b, ta, c.r, c.g, c.b)),
        whiteTint(_mm256_set_epi16(255, c.r, c.g, c.b, 255, c.r, c.g, c.b, 255, c.r, c.g, c.b, 255, c.r, c.g, c.b)),
        keep(_mm256_set1_epi32(keepsAlpha ? -1 : 0x00ffffff)) {}
  CRUMBEAK_AVX2 void operator()(__m256i p, __m256i alpha, const EightPixels& at, std::uint32_t* out) const {
    const __m256i zero = _mm256_setzero_si256(), d = at.load(out);
    __m256i blended, none;
    if (white) {
      const __m256i faded = div255x16(_mm256_mullo_epi16(_mm256_packs_epi32(alpha, zero), _mm256_set1_epi16(ta)));
      const __m256i pairs = _mm256_unpacklo_epi16(faded, faded);
      blended = _mm256_packus_epi16(
          blendFourWhite(_mm256_unpacklo_epi32(pairs, pairs), whiteTint, _mm256_unpacklo_epi8(d, zero)),
          blendFourWhite(_mm256_unpackhi_epi32(pairs, pairs), whiteTint, _mm256_unpackhi_epi8(d, zero)));
      none = _mm256_cmpeq_epi32(_mm256_unpacklo_epi16(faded, zero), zero);
    } else {
      const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
      blended = _mm256_packus_epi16(
          blendFourWide(_mm256_unpacklo_epi8(p, zero), tint, _mm256_unpacklo_epi8(d, zero), alphaLanes),
          blendFourWide(_mm256_unpackhi_epi8(p, zero), tint, _mm256_unpackhi_epi8(d, zero), alphaLanes));
      none = _mm256_cmpeq_epi32(div255x16(_mm256_mullo_epi16(alpha, _mm256_set1_epi32(ta))), zero);
    }
    // Where the faded alpha is 0 dst stays as it is.
    at.store(out,
             _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, _mm256_and_si256(keep, blended))));
  }
  bool white;
  short ta;
  __m256i tint, whiteTint, keep;
};
#endif

}  // namespace

void blendMeshTexels(const Uint32* texels, int pitch, int w, int h, SDL_Color colour, SDL_Surface* out, int x, int y,
                     [[maybe_unused]] bool whiteTexels, [[maybe_unused]] int mostAtOnce) {
  const std::uint32_t tr = colour.r, tg = colour.g, tb = colour.b, ta = colour.a;
  const bool tinted = tr != 255 || tg != 255 || tb != 255, faded = ta != 255;
  const bool keepsAlpha = out->format->Amask != 0;
#if defined(CRUMBEAK_HAS_AVX2_PATH)
  if (mostAtOnce >= 8 && avx2Here()) {
    eachEightShown(reinterpret_cast<const Uint8*>(texels), pitch,
                   static_cast<Uint8*>(out->pixels) + std::ptrdiff_t(y) * out->pitch + 4 * x, out->pitch, w, h,
                   BlendMeshEight(colour, keepsAlpha, whiteTexels));
    return;
  }
#endif
#if defined(__SSE2__)
  const __m128i tint =
      _mm_set_epi16(short(ta), short(tr), short(tg), short(tb), short(ta), short(tr), short(tg), short(tb));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), fade = _mm_set1_epi32(int(ta));
  const __m128i keep = _mm_set1_epi32(keepsAlpha ? -1 : 0x00ffffff), zero = _mm_setzero_si128();
  const __m128i whiteTint = _mm_set_epi16(255, short(tr), short(tg), short(tb), 255, short(tr), short(tg), short(tb));
#endif
  for (int row = 0; row < h; ++row) {
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(texels) + std::ptrdiff_t(row) * pitch);
    auto* to =
        reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) + std::ptrdiff_t(y + row) * out->pitch) + x;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= w; i += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i alpha = _mm_srli_epi32(p, 24);
      // Beyond the mesh and in the picture's clear parts there is nothing to blend.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
      auto* at = reinterpret_cast<__m128i*>(to + i);
      const __m128i d = _mm_loadu_si128(at);
      if (whiteTexels) {
        // The four faded alphas, then each in its pixel's four lanes.
        const __m128i faded = div255x8(_mm_mullo_epi16(_mm_packs_epi32(alpha, zero), _mm_set1_epi16(short(ta))));
        const __m128i pairs = _mm_unpacklo_epi16(faded, faded);
        const __m128i blended = _mm_and_si128(
            keep,
            _mm_packus_epi16(blendTwoWhite(_mm_unpacklo_epi32(pairs, pairs), whiteTint, _mm_unpacklo_epi8(d, zero)),
                             blendTwoWhite(_mm_unpackhi_epi32(pairs, pairs), whiteTint, _mm_unpackhi_epi8(d, zero))));
        const __m128i none = _mm_cmpeq_epi32(_mm_unpacklo_epi16(faded, zero), zero);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended)));
        continue;
      }
      const __m128i blended = _mm_and_si128(
          keep, _mm_packus_epi16(blendTwo(_mm_unpacklo_epi8(p, zero), tint, _mm_unpacklo_epi8(d, zero), alphaLanes),
                                 blendTwo(_mm_unpackhi_epi8(p, zero), tint, _mm_unpackhi_epi8(d, zero), alphaLanes)));
      // Where the faded alpha is 0 dst stays as it is.
      const __m128i none = _mm_cmpeq_epi32(div255x8(_mm_mullo_epi16(alpha, fade)), zero);
      _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended)));
    }
#endif
    for (; i < w; ++i) {
      const std::uint32_t p = from[i];
      std::uint32_t a = p >> 24;
      if (faded) a = div255(a * ta);
      // Clear here: SDL leaves the colours as they are.
      if (a == 0) continue;
      std::uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
      if (tinted) r = div255(r * tr), g = div255(g * tg), b = div255(b * tb);
      if (a < 255) r = div255(r * a), g = div255(g * a), b = div255(b * a);
      const std::uint32_t d = to[i], na = 255 - a;
      r += div255(na * (d >> 16 & 255));
      g += div255(na * (d >> 8 & 255));
      b += div255(na * (d & 255));
      const std::uint32_t top = keepsAlpha ? a + div255(na * (d >> 24)) : 0;
      to[i] = top << 24 | r << 16 | g << 8 | b;
    }
  }
}

bool TurnedQuad::draw(SDL_Renderer* renderer, SDL_Surface* out, SDL_Texture* tex, std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, SDL_Color colour, const SDL_Rect& clip) {
  Uint32 format = 0;
  int access = 0, texW = 0, texH = 0;
  if (!out || vertices.empty() || SDL_QueryTexture(tex, &format, &access, &texW, &texH) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 ||
      (out->format->format != SDL_PIXELFORMAT_RGB888 && out->format->format != SDL_PIXELFORMAT_ARGB8888))
    return false;
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Where the mesh may touch, a pixel wide on each side.
  const SDL_Rect mesh{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1 - x0)) + 3,
                      int(std::ceil(y1 - y0)) + 3};
  const SDL_Rect whole{0, 0, out->w, out->h};
  SDL_Rect inClip{}, box{};
  if (!SDL_IntersectRect(&mesh, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &box)) return true;
  // A lockable texture's texels can be picked here, as SDL would, straight into the blend.
  if (access == SDL_TEXTUREACCESS_STREAMING && meshTriangles(vertices, indices, texW, texH)) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
      // What lies under it must be drawn first.
      SDL_RenderFlush(renderer);
      blendPicked(static_cast<const Uint32*>(pixels), pitch, colour, out, box);
      SDL_UnlockTexture(tex);
      return true;
    }
  }
  return drawPickedBySdl(renderer, out, tex, vertices, indices, colour, box);
}

bool TurnedQuad::drawPickedBySdl(SDL_Renderer* renderer, SDL_Surface* out, SDL_Texture* tex,
                                 std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, SDL_Color colour,
                                 const SDL_Rect& box) {
  if (!picks_ || width_ != out->w || height_ != out->h) {
    // As large as the output, so that SDL places every triangle exactly as it would there.
    picks_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out->w, out->h));
    if (!picks_) return false;
    width_ = out->w, height_ = out->h;
  }
  if (SDL_SetRenderTarget(renderer, picks_.get()) != 0) return false;
  Uint8 dr = 0, dg = 0, db = 0, da = 0;
  SDL_GetRenderDrawColor(renderer, &dr, &dg, &db, &da);
  SDL_RenderSetClipRect(renderer, &box);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer, &box);
  // White and unblended, SDL copies the texel it picks for each pixel.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  for (SDL_Vertex& v : vertices) v.color = SDL_Color{255, 255, 255, 255};
  SDL_RenderGeometry(renderer, tex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
  for (SDL_Vertex& v : vertices) v.color = colour;
  read_.resize(std::size_t(box.w) * std::size_t(box.h));
  const int pitch = box.w * int(sizeof(Uint32));
  const bool read = SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ARGB8888, read_.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, dr, dg, db, da);
  if (!read) return false;
  // What lies under it must be drawn first.
  SDL_RenderFlush(renderer);
  blendMeshTexels(read_.data(), pitch, box.w, box.h, colour, out, box.x, box.y);
  return true;
}

// SDL's software triangles, as their output shows: each corner truncated to a whole
// pixel, a pixel drawn where its centre lies inside or on a top or left edge, and its
// texel the corners' texels weighted by the pixel's distances to the edges, rounded
// down; a triangle's largest texel column and row are pulled in by one, so that a
// corner at the texture's far edge stays on it.
bool TurnedQuad::meshTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, int texW,
                               int texH) {
  triangles_.clear();
  texels_ = {texW, texH, 0, 0};
  if (indices.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    std::array<const SDL_Vertex*, 3> v{};
    for (std::size_t k = 0; k < 3; ++k) {
      const int at = indices[i + k];
      if (at < 0 || std::size_t(at) >= vertices.size()) return false;
      v[k] = &vertices[std::size_t(at)];
    }
    // Far off the output the products below would overflow; SDL's own cast is undefined.
    for (const SDL_Vertex* c : v)
      if (!(std::abs(c->position.x) < kFarthest && std::abs(c->position.y) < kFarthest && c->tex_coord.x >= 0 &&
            c->tex_coord.x <= 1 && c->tex_coord.y >= 0 && c->tex_coord.y <= 1))
        return false;
    // Two sides along the axes: SDL may draw such a pair as a plain copy.
    const auto along = [&](std::size_t a, std::size_t b) {
      return v[a]->position.x == v[b]->position.x || v[a]->position.y == v[b]->position.y;
    };
    if (int(along(0, 1)) + int(along(1, 2)) + int(along(2, 0)) >= 2) return false;
    std::array<std::int64_t, 3> dx{}, dy{};
    std::array<int, 3> sx{}, sy{};
    for (std::size_t k = 0; k < 3; ++k) {
      dx[k] = std::int64_t(int(v[k]->position.x)) * 2, dy[k] = std::int64_t(int(v[k]->position.y)) * 2;
      sx[k] = int(v[k]->tex_coord.x * float(texW)), sy[k] = int(v[k]->tex_coord.y * float(texH));
    }
    const auto [minSx, maxSx] = std::minmax({sx[0], sx[1], sx[2]});
    const auto [minSy, maxSy] = std::minmax({sy[0], sy[1], sy[2]});
    texels_.x = std::min(texels_.x, minSx), texels_.y = std::min(texels_.y, minSy);
    texels_.w = std::max(texels_.w, maxSx), texels_.h = std::max(texels_.h, maxSy);
    for (std::size_t k = 0; k < 3; ++k) {
      if (maxSx > minSx && sx[k] == maxSx) --sx[k];
      if (maxSy > minSy && sy[k] == maxSy) --sy[k];
      // SDL reads outside the texture here: let it draw what it draws.
      if (sx[k] < 0 || sy[k] < 0 || sx[k] >= texW || sy[k] >= texH) return false;
    }
    // Twice the signed area, in half pixels; the corners' order decides the sign.
    std::int64_t area = (dx[1] - dx[0]) * (dy[2] - dy[0]) - (dy[1] - dy[0]) * (dx[2] - dx[0]);
    if (area == 0) continue;
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    Triangle t;
    t.area = area;
    const auto [minX, maxX] = std::minmax({dx[0], dx[1], dx[2]});
    const auto [minY, maxY] = std::minmax({dy[0], dy[1], dy[2]});
    t.left = int(minX / 2), t.right = int(minX / 2 + (maxX - minX) / 2) - 1;
    t.top = int(minY / 2), t.bottom = int(minY / 2 + (maxY - minY) / 2) - 1;
    for (std::size_t k = 0; k < 3; ++k) {
      // Edge k runs between the other two corners; at pixel (x, y), whose centre is
      // (2x + 1, 2y + 1) in half pixels, it is ax x + ay y + c.
      const std::size_t a = (k + 1) % 3, b = (k + 2) % 3;
      const std::int64_t ex = dx[b] - dx[a], ey = dy[b] - dy[a];
      Edge& e = t.edges[k];
      e.ax = -2 * ey * sign, e.ay = 2 * ex * sign, e.c = (ex * (1 - dy[a]) - ey * (1 - dx[a])) * sign;
      // Pixels on an edge belong to the triangle that has it as a top or left edge.
      const bool topLeft = clockwise ? (ey == 0 && ex > 0) || ey < 0 : (ey == 0 && ex < 0) || ey > 0;
      e.bias = topLeft ? 0 : -1;
      t.u.ax += e.ax * sx[k], t.u.ay += e.ay * sx[k], t.u.c += e.c * sx[k];
      t.v.ax += e.ax * sy[k], t.v.ay += e.ay * sy[k], t.v.c += e.c * sy[k];
    }
    triangles_.push_back(t);
  }
  return true;
}

namespace {

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return q * d != n && (n < 0) != (d < 0) ? q - 1 : q;
}

// A texel coordinate along a row: n / area rounded down, stepped a pixel at a time.
struct Walk {
  std::int64_t q, r, dq, dr, area;
  Walk(std::int64_t n, std::int64_t step, std::int64_t a)
      : q(floorDiv(n, a)), r(n - q * a), dq(floorDiv(step, a)), dr(step - dq * a), area(a) {}
  // Without a branch: whether the remainder wraps is as good as random.
  void next() {
    r += dr;
    const std::int64_t wraps = -std::int64_t(r >= area);
    q += dq - wraps, r -= area & wraps;
  }
};

}  // namespace

void TurnedQuad::blendPicked(const Uint32* texels, int pitch, SDL_Color colour, SDL_Surface* out, const SDL_Rect& box) {
  const std::ptrdiff_t texelsPerRow = pitch / std::ptrdiff_t(sizeof(Uint32));
  // Picked along a turned row, the texels come from a new cache line at nearly every
  // pixel, which the processor does not fetch ahead: after a sleep between frames
  // (others' work in the caches) that waits on memory at every pixel. Read in order
  // first, the same texels come in fast.
  constexpr std::ptrdiff_t kLine = 64 / sizeof(Uint32);
  Uint32 read = 0;
  for (int y = std::max(texels_.y, 0); y < texels_.h; ++y)
    for (std::ptrdiff_t x = std::max(texels_.x, 0); x < texels_.w; x += kLine) read |= texels[y * texelsPerRow + x];
  readAhead_ = read;  // kept, so that the reads are made
  row_.assign(std::size_t(box.w), 0);
  for (int y = box.y; y < box.y + box.h; ++y) {
    int lo = box.x + box.w, hi = box.x - 1;
    for (const Triangle& t : triangles_) {
      if (y < t.top || y > t.bottom) continue;
      std::int64_t from = std::max(box.x, t.left), to = std::min(box.x + box.w - 1, t.right);
      for (const Edge& e : t.edges) {
        // Inside where ax x + rest >= 0.
        const std::int64_t rest = e.ay * y + e.c + e.bias;
        if (e.ax > 0)
          from = std::max(from, -floorDiv(rest, e.ax));
        else if (e.ax < 0)
          to = std::min(to, floorDiv(rest, -e.ax));
        else if (rest < 0)
          to = from - 1;
      }
      if (from > to) continue;
      Walk u(t.u.ax * from + t.u.ay * y + t.u.c, t.u.ax, t.area);
      Walk v(t.v.ax * from + t.v.ay * y + t.v.c, t.v.ax, t.area);
      Uint32* picked = row_.data() + (from - box.x);
      for (std::int64_t x = from; x <= to; ++x, u.next(), v.next()) *picked++ = texels[v.q * texelsPerRow + u.q];
      lo = std::min(lo, int(from)), hi = std::max(hi, int(to));
    }
    if (lo > hi) continue;
    Uint32* picked = row_.data() + (lo - box.x);
    const int w = hi - lo + 1;
    blendMeshTexels(picked, w * int(sizeof(Uint32)), w, 1, colour, out, lo, y);
    std::fill(picked, picked + w, 0U);
  }
}

}  // namespace platform

#include "platform/sdl/TurnedQuad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/Div255.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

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

}  // namespace

void blendMeshTexels(const Uint32* texels, int pitch, int w, int h, SDL_Color colour, SDL_Surface* out, int x, int y,
                     bool whiteTexels) {
  const std::uint32_t tr = colour.r, tg = colour.g, tb = colour.b, ta = colour.a;
  const bool tinted = tr != 255 || tg != 255 || tb != 255, faded = ta != 255;
  const bool keepsAlpha = out->format->Amask != 0;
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
  if (!out || vertices.empty() || SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0 ||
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

}  // namespace platform

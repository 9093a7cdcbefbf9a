#include "platform/sdl/TintBlend.h"

#include <cstddef>
#include <cstdint>

#include "platform/sdl/Avx2.h"
#include "platform/sdl/Div255.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// One pixel, as SDL's x86 blender does it: each colour c becomes (c_src * a >> 8) +
// (c_dst * (255 - a) >> 8), and the unused top byte (a * 255 >> 8) + (top * (255 - a) >> 8).
inline std::uint32_t blendOne(std::uint32_t p, std::uint32_t tr, std::uint32_t tg, std::uint32_t tb, std::uint32_t ta,
                              std::uint32_t d) {
  const std::uint32_t a = div255((p >> 24) * ta);
  if (a == 0) return d;
  const std::uint32_t r = div255((p >> 16 & 255) * tr), g = div255((p >> 8 & 255) * tg), b = div255((p & 255) * tb);
  if (a == 255) return 0xff000000u | r << 16 | g << 8 | b;
  const std::uint32_t na = 255 - a;
  const auto lane = [&](std::uint32_t s, std::uint32_t dv) { return (s * a >> 8) + (dv * na >> 8); };
  return ((a * 255 >> 8) + ((d >> 24) * na >> 8)) << 24 | lane(r, d >> 16 & 255) << 16 | lane(g, d >> 8 & 255) << 8 |
         lane(b, d & 255);
}

#if defined(__SSE2__)
// Two tinted pixels in 16-bit lanes (B, G, R, A each), blended over two of dst.
inline __m128i blendTwo(__m128i t, __m128i d) {
  // Each pixel's alpha in its four lanes; the top byte's factor is 255.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
  const __m128i forSrc = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i forDst = _mm_xor_si128(a, _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(t, forSrc), 8), _mm_srli_epi16(_mm_mullo_epi16(d, forDst), 8));
}

// Four pixels at once; where the tinted alpha is 0 dst stays, where it is 255 the tinted
// pixel replaces it.
// plain: the tint is white and opaque, so the tinted pixels are the picture's own.
template <bool plain>
inline __m128i blendFour(__m128i p, __m128i tint, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  __m128i tlo = _mm_unpacklo_epi8(p, zero), thi = _mm_unpackhi_epi8(p, zero), tinted = p;
  if (!plain) {
    tlo = div255x8(_mm_mullo_epi16(tlo, tint));
    thi = div255x8(_mm_mullo_epi16(thi, tint));
    tinted = _mm_packus_epi16(tlo, thi);
  }
  const __m128i blended =
      _mm_packus_epi16(blendTwo(tlo, _mm_unpacklo_epi8(d, zero)), blendTwo(thi, _mm_unpackhi_epi8(d, zero)));
  const __m128i alpha = _mm_srli_epi32(tinted, 24);
  const __m128i none = _mm_cmpeq_epi32(alpha, zero);
  const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  const __m128i out = _mm_or_si128(_mm_and_si128(full, tinted), _mm_andnot_si128(full, blended));
  return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
}
#endif

#if defined(CRUMBEAK_HAS_AVX2_PATH)
// blendTwo and blendFour for twice as many pixels.
CRUMBEAK_AVX2 inline __m256i blendFourWide(__m256i t, __m256i d) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xff), 0xff);
  const __m256i forSrc = _mm256_or_si256(a, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
  const __m256i forDst = _mm256_xor_si256(a, _mm256_set1_epi16(255));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(t, forSrc), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d, forDst), 8));
}

template <bool plain>
CRUMBEAK_AVX2 inline __m256i blendEight(__m256i p, __m256i tint, __m256i d) {
  // Unpacking and packing work within each half, so the pixels come back in their order.
  const __m256i zero = _mm256_setzero_si256();
  __m256i tlo = _mm256_unpacklo_epi8(p, zero), thi = _mm256_unpackhi_epi8(p, zero), tinted = p;
  if (!plain) {
    tlo = div255x16(_mm256_mullo_epi16(tlo, tint));
    thi = div255x16(_mm256_mullo_epi16(thi, tint));
    tinted = _mm256_packus_epi16(tlo, thi);
  }
  const __m256i blended = _mm256_packus_epi16(blendFourWide(tlo, _mm256_unpacklo_epi8(d, zero)),
                                              blendFourWide(thi, _mm256_unpackhi_epi8(d, zero)));
  const __m256i alpha = _mm256_srli_epi32(tinted, 24);
  const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
  const __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
  const __m256i out = _mm256_or_si256(_mm256_and_si256(full, tinted), _mm256_andnot_si256(full, blended));
  return _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, out));
}

// Eight pixels as the four-at-a-time loop does four (eachEightShown skips the clear ones).
struct BlendEight {
  CRUMBEAK_AVX2 explicit BlendEight(SDL_Color c)
      : plain(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255),
        tint(_mm256_set_epi16(short(c.a), short(c.r), short(c.g), short(c.b), short(c.a), short(c.r), short(c.g),
                              short(c.b), short(c.a), short(c.r), short(c.g), short(c.b), short(c.a), short(c.r),
                              short(c.g), short(c.b))) {}
  CRUMBEAK_AVX2 void operator()(__m256i p, __m256i alpha, const EightPixels& at, std::uint32_t* out) const {
    // Much of a large picture is solid.
    if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1)
      at.store(out, p);
    else
      at.store(out, plain ? blendEight<true>(p, tint, at.load(out)) : blendEight<false>(p, tint, at.load(out)));
  }
  bool plain;
  __m256i tint;
};
#endif

}  // namespace

bool tintBlendBuilt() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

void blendTinted(const SDL_Surface* src, SDL_Color tint, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                 int mostAtOnce) {
  blendTinted(src->pixels, src->pitch, src->w, src->h, tint, dst, x, y, clip, mostAtOnce);
}

void blendTinted(const void* pixels, int pitch, int w, int h, SDL_Color tint, SDL_Surface* dst, int x, int y,
                 const SDL_Rect& clip, [[maybe_unused]] int mostAtOnce) {
  const SDL_Rect placed{x, y, w, h}, whole{0, 0, dst->w, dst->h};
  SDL_Rect inClip{}, cut{};
  if (!SDL_IntersectRect(&placed, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &cut)) return;
  const auto* first = static_cast<const Uint8*>(pixels) + std::ptrdiff_t(cut.y - y) * pitch + 4 * (cut.x - x);
  auto* firstOut = static_cast<Uint8*>(dst->pixels) + std::ptrdiff_t(cut.y) * dst->pitch + 4 * cut.x;
#if defined(CRUMBEAK_HAS_AVX2_PATH)
  if (mostAtOnce >= 8 && avx2Here()) {
    eachEightShown(first, pitch, firstOut, dst->pitch, cut.w, cut.h, BlendEight(tint));
    return;
  }
#endif
  const std::uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
#if defined(__SSE2__)
  const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
  const __m128i tint16 =
      _mm_set_epi16(short(ta), short(tr), short(tg), short(tb), short(ta), short(tr), short(tg), short(tb));
#endif
  for (int row = 0; row < cut.h; ++row) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(first + std::ptrdiff_t(row) * pitch);
    auto* out = reinterpret_cast<std::uint32_t*>(firstOut + std::ptrdiff_t(row) * dst->pitch);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    for (; i + 4 <= cut.w; i += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      // Most of a small turned picture is clear, and much of a large one solid.
      const __m128i alpha = _mm_srli_epi32(p, 24);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
      auto* at = reinterpret_cast<__m128i*>(out + i);
      if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xffff) {
        _mm_storeu_si128(at, p);
        continue;
      }
      const __m128i d = _mm_loadu_si128(at);
      _mm_storeu_si128(at, plain ? blendFour<true>(p, tint16, d) : blendFour<false>(p, tint16, d));
    }
#endif
    for (; i < cut.w; ++i) out[i] = blendOne(from[i], tr, tg, tb, ta, out[i]);
  }
}

}  // namespace platform

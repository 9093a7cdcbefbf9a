#pragma once
// Division by 255 rounded down, exact for v up to 255 * 255, as SDL's blenders round.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

inline std::uint32_t div255(std::uint32_t v) {
  return (v + 1 + (v >> 8)) >> 8;
}

#if defined(__SSE2__)
// In each 16-bit lane.
inline __m128i div255x8(__m128i v) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
}
#endif

}  // namespace platform

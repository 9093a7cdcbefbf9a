#pragma once
// Eight pixels at a time where the processor has AVX2. The build targets plain x86-64, so
// such code is compiled for AVX2 function by function (CRUMBEAK_AVX2 marks it) and taken
// only when avx2Here() says so.
#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define CRUMBEAK_HAS_AVX2_PATH 1
#define CRUMBEAK_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace platform {

// Whether this processor runs the AVX2 paths (and they are built).
inline bool avx2Here() {
#if defined(CRUMBEAK_HAS_AVX2_PATH)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

#if defined(CRUMBEAK_HAS_AVX2_PATH)
// Division by 255 rounded down in each 16-bit lane, as div255x8.
CRUMBEAK_AVX2 inline __m256i div255x16(__m256i v) {
  const __m256i one = _mm256_set1_epi16(1);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
}
#endif

}  // namespace platform

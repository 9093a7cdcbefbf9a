#pragma once
// Eight pixels at a time where the processor has AVX2. The build targets plain x86-64, so
// such code is compiled for AVX2 function by function (CRUMBEAK_AVX2 marks it) and taken
// only when avx2Here() says so.
#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define CRUMBEAK_HAS_AVX2_PATH 1
#define CRUMBEAK_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>

#include <cstdint>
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

// The next eight pixels of a row that has `left` more: all eight, or the last few under a
// mask, which reads and writes nothing beyond them.
class EightPixels {
 public:
  CRUMBEAK_AVX2 explicit EightPixels(int left)
      : whole_(left >= 8),
        mask_(whole_ ? _mm256_set1_epi32(-1)
                     : _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))) {}
  CRUMBEAK_AVX2 __m256i load(const std::uint32_t* at) const {
    return whole_ ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                  : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), mask_);
  }
  CRUMBEAK_AVX2 void store(std::uint32_t* at, __m256i v) const {
    if (whole_)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
    else
      _mm256_maskstore_epi32(reinterpret_cast<int*>(at), mask_, v);
  }

 private:
  bool whole_;
  __m256i mask_;
};

// Walks w x h pixels of `from` (ARGB8888, fromPitch bytes a row) over those of `to`, eight at
// a time, and calls blend(p, alpha, at, out) for each eight that are not all clear: p the
// pixels, alpha each one's alpha, `at` where they are in their row (to load and store
// there), out where they go.
template <class Blend>
CRUMBEAK_AVX2 void eachEightShown(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch, int w, int h,
                                  const Blend& blend) {
  const __m256i zero = _mm256_setzero_si256();
  for (int row = 0; row < h; ++row, from += fromPitch, to += toPitch) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(from);
    auto* out = reinterpret_cast<std::uint32_t*>(to);
    for (int i = 0; i < w; i += 8) {
      const EightPixels at(w - i);
      const __m256i p = at.load(src + i);
      const __m256i alpha = _mm256_srli_epi32(p, 24);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) != -1) blend(p, alpha, at, out + i);
    }
  }
}
#endif

}  // namespace platform

/*
 * Writes a 44-byte header and then the samples as 16-bit integers, all numbers going through one
 * byte-wise helper. The sizes come from the sample count up front, so nothing is patched
 * afterwards.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace crumbeak::synth {

void writeWav(const std::filesystem::path& path, int rate, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  // RIFF fields are little-endian whatever the host is.
  auto put = [&](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u32 = [&](std::uint32_t v) { put(v, 4); };
  auto u16 = [&](std::uint32_t v) { put(v, 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 44 - 8 = 36 header bytes plus the data, so three samples give
  // 42.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float v : samples) {
    // Clamping must come before the cast, since 1.5 × 32767 does not fit 16 bits. -1 becomes
    // -32767, not -32768.
    const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<std::uint16_t>(q));
  }
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace crumbeak::synth

// 16-bit PCM mono WAV output.
#pragma once

#include <filesystem>
#include <vector>

namespace crumbeak::synth {

// Samples in -1..1; throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, int rate, const std::vector<float>& samples);

}  // namespace crumbeak::synth

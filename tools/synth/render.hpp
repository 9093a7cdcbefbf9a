// Turns a parsed Sound into mono samples in -1..1, levelled to its loudness target.
#pragma once

#include <cstdint>
#include <vector>

#include "sound_source.hpp"

namespace crumbeak::synth {

struct Levels {
  double loudnessDb = 0;  // RMS of the loudest 400 ms window (the whole sound if shorter)
  double peakDb = 0;
};

struct Rendered {
  int rate = 44100;
  std::vector<float> samples;
  double limitedDb = 0;  // how far the level had to be held back by the peak limiter
};

Levels measure(const std::vector<float>& samples, int rate);

// Adds one note into `out` (grown as needed); `seed` fixes its noise.
void renderNote(const Note& note, int rate, std::uint32_t seed, std::vector<float>& out);

// A loop comes back exactly `length` long, its release and effect tails wrapped onto its
// start and its first sample at a zero crossing, so it repeats without a seam.
Rendered renderSound(const Sound& sound);

}  // namespace crumbeak::synth

// The text form of a sound (see assets/sounds/README.md) and what it parses into.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crumbeak::synth {

// Every fault in a source names its file and line, so the build log points at it.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Fm, Pluck };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// How one voice sounds; shared by `inst` definitions and one-shot `voice` lines.
struct Patch {
  Wave wave = Wave::Sine;
  double duty = 0.5;     // square only
  double detune = 0;     // cents between two unison oscillators; 0 = one
  double fixedFreq = 0;  // > 0: ignores the note's pitch (drums)
  double bendSemis = 0, bendTime = 0, bendDelay = 0;
  double vibRate = 0, vibSemis = 0;
  double tremRate = 0, tremDepth = 0;
  double fmRatio = 1, fmIndex = 0, fmDecay = 0;  // decay 0 keeps the index
  double ring = 1.0;                             // pluck: seconds for the string to fall by 40 dB
  double attack = 0.005, decay = 0.2, sustain = 1.0, release = 0.05;
  FilterKind filter = FilterKind::None;
  double cutoff = 2000, q = 0.707;
  double sweepTo = 0, sweepTime = 0;  // cutoff glides to sweepTo (Hz)
  double filterEnv = 0;               // cutoff × (1 + filterEnv × envelope)
  double volume = 1;
  double gate = 0.9;  // share of a track note held before release
};

// One sounding note on the timeline, in seconds and Hz.
struct Note {
  double start = 0;
  double gate = 0;
  double freq = 440;
  double velocity = 1;
  Patch patch;
};

struct Effects {
  double echoTime = 0, echoFeedback = 0, echoMix = 0;
  double reverbMix = 0, reverbSize = 0.5;
};

struct Sound {
  std::string name;
  int rate = 44100;
  bool loop = false;
  bool music = false;
  double length = 0;   // 0: until the last note and the effects have died away
  double levelDb = 0;  // loudness target, filled from the defaults unless given
  Effects effects;
  std::vector<Note> notes;
};

// Loudness targets (RMS of the loudest 400 ms, dBFS): music sits under the effects.
inline constexpr double kEffectLevelDb = -16.0;
inline constexpr double kMusicLevelDb = -19.0;
inline constexpr double kPeakCeilingDb = -1.0;

// Frequency of a note name such as "a4", "c#5", "bb3"; throws std::invalid_argument.
double noteFrequency(std::string_view name);

// Parses source text; `fileName` is used for messages and as the sound's name.
Sound parseSound(std::string_view text, const std::string& fileName);
Sound loadSound(const std::filesystem::path& path);

}  // namespace crumbeak::synth

/*
 * Checks the way from source text to WAV file: error messages, note timing, looping, loudness and
 * the bytes written. Some tests give short texts to parseSound and look at its notes or at the
 * samples rendered from them; others run the whole command or load the game's own sources from
 * CRUMBEAK_SOUND_SOURCES. Tests that write files each name their own scratch directory, so they
 * share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render.hpp"
#include "sound_source.hpp"
#include "synth_app.hpp"
#include "wav.hpp"

namespace fs = std::filesystem;
using namespace crumbeak::synth;

namespace {

// Returns the message of the SourceError a text causes. A text that parses gives a marker without
// any file position, so the caller's checks fail on it; an exception of another type passes
// through and fails the test by itself.
std::string errorOf(const std::string& text) {
  try {
    parseSound(text, "bad.snd");
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(no error)";
}

// Empties the directory before handing it out, so files from an earlier run cannot affect the
// result. Two tests using the same name would delete each other's files.
fs::path scratchDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("crumbeak_synth_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(SourceErrors, NameTheFileLineAndFault) {
  struct Case {
    const char* text;
    const char* where;
    const char* says;
  };
  // A plain track name steps in eighths, so a bar takes 8 steps, and `c4 . .` lasts 3 × 0.5 = 1.5
  // beats against 2 for four steps. Unequal tracks are reported at the `section` line, here 4, not
  // at the line of the shorter track.
  const Case cases[] = {
      {"voice len=0.1\nvoice len=0.1 wave=buzz", "bad.snd:2: ", "unknown wave 'buzz'"},
      {"voice len=abc", "bad.snd:1: ", "'abc' is not a number"},
      {"voice len=0.1 filter=lp", "bad.snd:1: ", "filter needs a cutoff"},
      {"voice len=0.1 bend=3", "bad.snd:1: ", "'bend' takes 2 to 3 values"},
      {"# comment\n\nfrobnicate 3", "bad.snd:3: ", "unknown directive or instrument 'frobnicate'"},
      {"rate 48000\nvoice len=1", "bad.snd:1: ", "rate must be 44100 or 22050"},
      {"voice inst=nope len=0.1", "bad.snd:1: ", "unknown instrument 'nope'"},
      {"inst p\ninst p", "bad.snd:2: ", "defined twice"},
      {"inst p\nsection A", "bad.snd:2: ", "set the tempo before the first section"},
      {"tempo 120\ninst p\nsection A\np | c4 d4 e4 |", "bad.snd:4: ", "bar 1 of p has 3 steps, expected 8"},
      {"tempo 120\ninst p\nsection A\np | c4 . . . . . . . | c4 |", "bad.snd:4: ", "bar 2 of p"},
      {"tempo 120\ninst p\nsection A\np - c4", "bad.snd:4: ", "'-' in p holds no note"},
      {"tempo 120\ninst p\nsection A\np c4 h4", "bad.snd:4: ", "'h4' in p is not a note"},
      {"tempo 120\ninst p\nsection A\np x", "bad.snd:4: ", "'x' needs a fixed freq="},
      {"tempo 120\ninst p\ninst q\nsection A\np c4 . . .\nq c4 . .", "bad.snd:4: ", "q lasts 1.5 beats but p lasts 2"},
      {"tempo 120\ninst p\nsection A\np c4\narrange A B", "bad.snd:5: ", "unknown section 'B'"},
      {"p/8 c4", "bad.snd:1: ", "outside a section"},
      {"loop", "bad.snd:1: ", "a loop needs notes or a `length`"},
  };
  for (const Case& c : cases) {
    const std::string message = errorOf(c.text);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the file and line, not just contain them.
    EXPECT_EQ(message.rfind(c.where, 0), 0u) << c.text << "\n -> " << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.text << "\n -> " << message;
  }
}

TEST(SourceErrors, FailTheRunWithoutWritingTheSound) {
  const fs::path dir = scratchDir("fail");
  // The first line is valid, so this also shows that a partly good source leaves no WAV. The
  // temporary stream closes the file at the end of the statement, before runSynth reads it.
  std::ofstream(dir / "bad.snd") << "voice len=0.1\nvoice len=-1\n";
  std::ostringstream log, err;
  EXPECT_EQ(runSynth({(dir / "out").string(), (dir / "bad.snd").string()}, log, err), 1);
  EXPECT_NE(err.str().find("bad.snd:2: "), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / "out" / "bad.wav"));
}

TEST(Notation, NoteNamesGiveEqualTemperedPitches) {
  // Twelve equal steps make an octave around a4 = 440 Hz: c4 lies 9 steps lower, 440 × 2^(-9/12) =
  // 261.6256. The octave number changes at c, so b3 is just below c4, and c#5 and db5 are one
  // pitch.
  const std::pair<const char*, double> cases[] = {{"a4", 440.0},     {"a3", 220.0},     {"c4", 261.6256},
                                                  {"c#5", 554.3653}, {"db5", 554.3653}, {"bb3", 233.0819},
                                                  {"b3", 246.9417},  {"e2", 82.4069}};
  for (auto [name, hz] : cases) EXPECT_NEAR(noteFrequency(name), hz, 1e-3) << name;
  for (const char* bad : {"h4", "c", "c#", "cx4", "a4b"})
    EXPECT_THROW(noteFrequency(bad), std::invalid_argument) << bad;
}

TEST(Notation, StepsHoldsChordsAndRepeatsLandOnTheBeat) {
  // At 120 bpm an eighth step is 0.25 s and a quarter 0.5 s; each A lasts one bar (2 s).
  const Sound s = parseSound(
      "tempo 120\n"
      "inst p gate=1\n"
      "inst k wave=noise gate=0.5\n"
      "section A\n"
      "p   | c4 - e4+g4 . a4' - - . |   # a held c, a chord, a soft a\n"
      "k/4 | x . o . |\n"
      "arrange A A\n",
      "song.snd");
  struct Expected {
    double start, gate, freq, velocity;
  };
  // One bar, with p's notes before k's rather than sorted by time. On p, c4 and its `-` hold 2 ×
  // 0.25 = 0.5 s, and the chord gives two notes starting together at 0.5; a4' starts at step 4,
  // 1.0 s, and holds 3 steps, 0.75 s, at velocity 0.55. On k a quarter of 0.5 s times gate 0.5
  // sounds for 0.25 s, `o` is the soft hit, and 440 Hz is the default of a note without a pitch.
  const Expected bar[] = {{0.0, 0.5, 261.626, 1},   {0.5, 0.25, 329.628, 1}, {0.5, 0.25, 391.995, 1},
                          {1.0, 0.75, 440.0, 0.55}, {0.0, 0.25, 440.0, 1},   {1.0, 0.25, 440.0, 0.55}};
  ASSERT_EQ(s.notes.size(), 12u);
  for (std::size_t i = 0; i < s.notes.size(); ++i) {
    const Expected& e = bar[i % 6];
    const Note& n = s.notes[i];
    // Notes 6 to 11 are the second A, one 2 s bar later.
    const double offset = i < 6 ? 0.0 : 2.0;
    EXPECT_NEAR(n.start, e.start + offset, 1e-9) << i;
    EXPECT_NEAR(n.gate, e.gate, 1e-9) << i;
    EXPECT_NEAR(n.freq, e.freq, 1e-3) << i;
    EXPECT_DOUBLE_EQ(n.velocity, e.velocity) << i;
  }
}

TEST(Loop, IsOnePeriodOfThePieceRepeatedForever) {
  // Held triangles ring past the loop's end (release, echo and reverb). Played three times
  // over, the middle time is what an endless repeat sounds like; the loop must equal it, so
  // its end runs into its start exactly as one repeat runs into the next.
  const std::string body =
      "rate 22050\ntempo 120\n"
      "echo time=0.3 feedback=0.4 mix=0.3\nreverb mix=0.2 size=0.5\n"
      "inst pad wave=tri a=0.01 d=0 s=1 r=0.8 gate=1\n"
      "section A\n"
      "pad/1 | c4+g4 | d4+a4 |\n";
  const std::vector<float> loop = renderSound(parseSound("loop\n" + body, "loop.snd")).samples;
  const std::vector<float> thrice = renderSound(parseSound(body + "arrange A A A\n", "thrice.snd")).samples;
  // Two bars of 2 s at 22050 Hz. The loop must have exactly this length even though its last notes
  // ring on; the reference needs two full periods, because samples n to 2n - 1, its middle time,
  // are read below.
  const std::size_t n = 4 * 22050;
  ASSERT_EQ(loop.size(), n);
  ASSERT_GE(thrice.size(), 2 * n);
  // The loop may start up to 20 ms early, at a zero crossing: find where, matching the level.
  double bestError = 1e9, peak = 0;
  // 441 samples are 20 ms. Counting up to n instead of from -441 keeps the unsigned index from
  // wrapping below zero: shift n - 441 starts in the last 20 ms of the period, and shift n is no
  // shift at all.
  for (std::size_t shift = n - 441; shift <= n; ++shift) {
    double dot = 0, power = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double ref = thrice[n + (shift + i) % n];
      dot += ref * loop[i], power += ref * ref;
    }
    // The least-squares factor between the two renders, so that a difference in overall level does
    // not count as an error.
    const double gain = dot / power;
    double error = 0;
    for (std::size_t i = 0; i < n; ++i) error = std::max(error, std::abs(loop[i] - gain * thrice[n + (shift + i) % n]));
    // Each shift is judged by its worst sample, and the best shift must stay within 0.5% of the
    // loop's peak.
    bestError = std::min(bestError, error);
  }
  for (float v : loop) peak = std::max(peak, double(std::abs(v)));
  EXPECT_LT(bestError, 0.005 * peak);
  // Its first sample lies at a zero crossing, so the first play starts without a click.
  EXPECT_LE(std::abs(loop.front()), std::abs(loop.front() - loop.back()));
}

TEST(Levels, EveryGameSoundHasItsLengthAndLevel) {
  struct Case {
    const char* name;
    double shortest, longest;
  };
  const Case cases[] = {{"e_tap", 0.05, 0.4},     {"e_tap_fever", 0.05, 0.5}, {"e_mbtn", 0.02, 0.3},
                        {"e_tbtn", 0.01, 0.2},    {"e_paper", 0.15, 0.6},     {"e_change", 0.1, 0.5},
                        {"e_takeaway", 0.5, 1.8}, {"e_map", 0.8, 2.5},        {"e_scooter", 1.3, 1.8},
                        {"e_loading", 1.2, 1.8},  {"e_ending", 2.5, 3.6},     {"bgm00", 30, 40},
                        {"bgm01", 20, 30},        {"bgm02", 20, 30},          {"bgm03", 9.5, 10.5}};
  for (const Case& c : cases) {
    const Sound s = loadSound(fs::path(CRUMBEAK_SOUND_SOURCES) / (std::string(c.name) + ".snd"));
    // Names starting with b are the music, and all of these loop except bgm03, which plays once.
    const bool music = c.name[0] == 'b';
    EXPECT_EQ(s.music, music) << c.name;
    EXPECT_EQ(s.loop, music && std::string(c.name) != "bgm03") << c.name;
    const Rendered r = renderSound(s);
    const double seconds = double(r.samples.size()) / r.rate;
    EXPECT_GE(seconds, c.shortest) << c.name;
    EXPECT_LE(seconds, c.longest) << c.name;
    const Levels lv = measure(r.samples, r.rate);
    // Loudness may miss its target by 0.3 dB either way, while the peak ceiling below has no
    // tolerance.
    EXPECT_NEAR(lv.loudnessDb, music ? kMusicLevelDb : kEffectLevelDb, 0.3) << c.name;
    EXPECT_LE(lv.peakDb, kPeakCeilingDb) << c.name;
  }
}

TEST(Wav, WritesA16BitMonoFileWithClampedSamples) {
  const fs::path file = scratchDir("wav") / "t.wav";
  writeWav(file, 22050, {0.0f, 1.5f, -1.0f});
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(b.size(), 44u + 6u);
  // The casts matter where char is signed: a byte 0xff would otherwise widen to 0xffffffff and
  // spoil the upper bits. The low byte comes first, so ff 7f reads as 32767.
  auto u16 = [&](std::size_t at) { return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8; };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // The whole 50 bytes less the first 8.
  EXPECT_EQ(u32(4), 42u);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(u16(44), 0u);
  // 1.5 is clamped to full scale instead of wrapping round to a negative value.
  EXPECT_EQ(u16(46), 32767u);
  EXPECT_EQ(u16(48), uint16_t(-32767));
}

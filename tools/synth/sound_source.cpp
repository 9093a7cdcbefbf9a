/*
 * Parses the line-based text form of a sound into a Sound with timed notes. Parser::parse splits
 * the text into numbered word lists and hands each to directive, which changes a setting, stores
 * an instrument, opens a section, adds a voice, or passes the line to trackLine while a section is
 * open. Section notes stay in beats until arrange turns them into seconds after the last line.
 * Instruments must be defined before they are used, and the tempo before the first section. Errors
 * found by the parser go through fail, which adds the file and the current line number.
 */
#include "sound_source.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace crumbeak::synth {

// Octave numbers change at c, hence the semitones counted from c. For a4 that is 12 * 5 + 9 = 69,
// which gives 440 Hz; c#5 is 73, about 554 Hz.
double noteFrequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g from c
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') throw std::invalid_argument("not a note");
  int semis = kSemitone[name[0] - 'a'];
  std::size_t i = 1;
  if (name[i] == '#')
    ++semis, ++i;
  else if (name[i] == 'b' && i + 1 < name.size())
    --semis, ++i;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The octave is required and must use up the rest of the name, so c and c4x are both refused.
  if (ec != std::errc() || end != name.data() + name.size() || i == name.size())
    throw std::invalid_argument("not a note");
  const int midi = 12 * (octave + 1) + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// A `#` that starts a word opens a comment; inside a word it is a sharp (c#5).
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::istringstream in{std::string(text)};
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    Line line{number, {}};
    std::istringstream words(raw);
    for (std::string w; words >> w;) {
      if (w[0] == '#') break;
      line.words.push_back(w);
    }
    // Blank and comment-only lines are dropped but still counted, so reported line numbers match
    // the file. It also means directive can rely on a first word.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// A note of a section, in beats from the section's start.
struct SectionNote {
  double beat = 0, beats = 0, freq = 0, velocity = 1;
  // Points into the parser's insts_ map, whose entries stay in place when others are added.
  const Patch* patch = nullptr;
};

struct Section {
  int line = 0;
  // Negative until closeSection has measured the first track.
  double beats = -1;
  std::vector<SectionNote> notes;
};

// One track line's running state within its section.
struct TrackState {
  int steps = 0;
  int div = 8;
  // Indices, not pointers, because the section's note vector may move its contents as it grows.
  std::vector<std::size_t> open;  // notes a `-` would lengthen
};

constexpr double kSoftVelocity = 0.55;

class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  // Usable once per parser, since the finished sound is moved out at the end.
  Sound parse(std::string_view text) {
    sound_.name = std::filesystem::path(file_).stem().string();
    for (const Line& line : splitLines(text)) {
      line_ = line.number;
      directive(line.words);
    }
    // No further directive comes to close the last section, and arrange needs its length in beats.
    closeSection();
    arrange();
    // Checked after arrange, which may have derived the loop's length from its sections.
    if (sound_.loop && sound_.length <= 0) fail("a loop needs notes or a `length`");
    if (sound_.notes.empty()) fail("the sound has no notes or voices");
    sound_.levelDb = level_.value_or(sound_.music ? kMusicLevelDb : kEffectLevelDb);
    return std::move(sound_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw SourceError(file_ + ":" + std::to_string(line_) + ": " + message);
  }

  // The whole word must be a number, so an empty word or one with a unit, such as 2s, is refused.
  double number(const std::string& word) const {
    double v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) fail("'" + word + "' is not a number");
    return v;
  }

  double positive(const std::string& word) const {
    const double v = number(word);
    if (v <= 0) fail("'" + word + "' must be above zero");
    return v;
  }

  // "a:b:c" with between `least` and `most` parts.
  std::vector<double> numbers(const std::string& key, const std::string& value, std::size_t least,
                              std::size_t most) const {
    std::vector<double> out;
    std::size_t from = 0;
    while (true) {
      const std::size_t colon = value.find(':', from);
      // For the last part colon is npos, and substr cuts the huge count down to what is left. A
      // trailing ':' yields an empty part, which number refuses.
      out.push_back(number(value.substr(from, colon - from)));
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
    if (out.size() < least || out.size() > most)
      fail("'" + key + "' takes " + std::to_string(least) + " to " + std::to_string(most) + " values separated by ':'");
    return out;
  }

  // A word that starts with a letter is read as a note name and others as Hz, so a4 and 440 mean
  // the same.
  double frequency(const std::string& word) const {
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
      try {
        return noteFrequency(word);
      } catch (const std::invalid_argument&) {
        fail("'" + word + "' is not a note name");
      }
    }
    return positive(word);
  }

  // Splits at the first '='. A word without one gets an empty value, which callers turn into an
  // error.
  static std::pair<std::string, std::string> keyValue(const std::string& word) {
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos) return {word, ""};
    return {word.substr(0, eq), word.substr(eq + 1)};
  }

  // Applies one key to a patch that may already hold settings, so a voice can override its
  // instrument. The envelope check at the end runs after each key, whichever it was.
  void patchParam(Patch& p, const std::string& key, const std::string& value) const {
    auto list = [&](std::size_t least, std::size_t most) { return numbers(key, value, least, most); };
    if (key == "wave") {
      static const std::map<std::string, Wave> kWaves = {
          {"sine", Wave::Sine},   {"tri", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw},
          {"noise", Wave::Noise}, {"fm", Wave::Fm},        {"pluck", Wave::Pluck}};
      const auto it = kWaves.find(value);
      if (it == kWaves.end()) fail("unknown wave '" + value + "'");
      p.wave = it->second;
    } else if (key == "duty") {
      p.duty = number(value);
      if (p.duty <= 0 || p.duty >= 1) fail("duty must lie between 0 and 1");
    } else if (key == "detune")
      p.detune = number(value);
    else if (key == "freq")
      p.fixedFreq = frequency(value);
    else if (key == "bend") {
      const auto v = list(2, 3);
      // A missing delay is set to 0, not left alone, so an override does not keep the instrument's
      // old delay.
      p.bendSemis = v[0], p.bendTime = v[1], p.bendDelay = v.size() > 2 ? v[2] : 0;
    } else if (key == "vib") {
      const auto v = list(2, 2);
      p.vibRate = v[0], p.vibSemis = v[1];
    } else if (key == "trem") {
      const auto v = list(2, 2);
      p.tremRate = v[0], p.tremDepth = v[1];
    } else if (key == "fm") {
      const auto v = list(2, 3);
      p.fmRatio = v[0], p.fmIndex = v[1], p.fmDecay = v.size() > 2 ? v[2] : 0;
    } else if (key == "ring")
      p.ring = positive(value);
    else if (key == "a")
      p.attack = number(value);
    else if (key == "d")
      p.decay = number(value);
    else if (key == "s")
      p.sustain = number(value);
    else if (key == "r")
      p.release = number(value);
    else if (key == "filter") {
      const std::size_t colon = value.find(':');
      // Without a colon this takes the whole value, so an unknown kind is reported before a
      // missing cutoff.
      const std::string kind = value.substr(0, colon);
      if (kind == "lp")
        p.filter = FilterKind::LowPass;
      else if (kind == "hp")
        p.filter = FilterKind::HighPass;
      else if (kind == "bp")
        p.filter = FilterKind::BandPass;
      else
        fail("unknown filter '" + kind + "' (lp, hp or bp)");
      if (colon == std::string::npos) fail("filter needs a cutoff: " + kind + ":<Hz>[:<q>]");
      const auto v = numbers(key, value.substr(colon + 1), 1, 2);
      // A q of 0.707 gives a low-pass or high-pass without a resonant peak.
      p.cutoff = v[0], p.q = v.size() > 1 ? v[1] : 0.707;
      if (p.cutoff <= 0 || p.q <= 0) fail("filter cutoff and q must be above zero");
    } else if (key == "sweep") {
      const auto v = list(2, 2);
      p.sweepTo = v[0], p.sweepTime = v[1];
    } else if (key == "fenv")
      p.filterEnv = number(value);
    else if (key == "vol")
      p.volume = number(value);
    else if (key == "gate")
      p.gate = positive(value);
    else
      fail("unknown setting '" + key + "'");
    if (p.attack < 0 || p.decay < 0 || p.release < 0 || p.sustain < 0 || p.sustain > 1)
      fail("envelope times must not be negative and s must lie in 0..1");
  }

  Patch patchFrom(const std::vector<std::string>& words, std::size_t first) const {
    Patch p;
    for (std::size_t i = first; i < words.size(); ++i) {
      auto [key, value] = keyValue(words[i]);
      if (value.empty()) fail("expected key=value, found '" + words[i] + "'");
      patchParam(p, key, value);
    }
    return p;
  }

  void directive(const std::vector<std::string>& w) {
    const std::string& head = w[0];
    // Inside a section, a first word naming an instrument, with or without a /step suffix, is a
    // track line. Any other line ends the section, even one that only changes a setting.
    if (section_ && insts_.count(head.substr(0, head.find('/')))) return trackLine(w);
    closeSection();
    auto arg = [&]() -> const std::string& {
      if (w.size() != 2) fail("'" + head + "' takes one value");
      return w[1];
    };
    if (head == "rate") {
      const double r = number(arg());
      if (r != 44100 && r != 22050) fail("rate must be 44100 or 22050");
      sound_.rate = static_cast<int>(r);
    } else if (head == "loop" && w.size() == 1)
      sound_.loop = true;
    else if (head == "music" && w.size() == 1)
      sound_.music = true;
    else if (head == "length")
      sound_.length = positive(arg());
    else if (head == "tempo")
      tempo_ = positive(arg());
    else if (head == "meter")
      meter_ = static_cast<int>(positive(arg()));
    else if (head == "level")
      level_ = number(arg());
    else if (head == "echo" || head == "reverb")
      effects(w);
    else if (head == "inst") {
      if (w.size() < 2) fail("inst needs a name");
      // Inside a section instrument names are looked up before directives, so an instrument called
      // tempo would swallow the tempo line.
      static const std::vector<std::string> kReserved = {"rate",  "loop",    "music",  "length", "tempo",
                                                         "meter", "level",   "echo",   "reverb", "inst",
                                                         "voice", "section", "arrange"};
      for (const auto& r : kReserved)
        if (w[1] == r) fail("'" + r + "' cannot name an instrument");
      // Track heads are cut at the '/' before the lookup, so such a name could not be found.
      if (w[1].find('/') != std::string::npos) fail("an instrument name cannot hold '/'");
      // Track notes point at their instrument, so it may not change under them.
      if (insts_.count(w[1])) fail("instrument '" + w[1] + "' is defined twice");
      insts_[w[1]] = patchFrom(w, 2);
    } else if (head == "voice")
      voice(w);
    else if (head == "section") {
      if (w.size() != 2) fail("section takes a name");
      if (sections_.count(w[1])) fail("section '" + w[1] + "' is defined twice");
      if (tempo_ <= 0) fail("set the tempo before the first section");
      sectionOrder_.push_back(w[1]);
      // The map keeps its entries in place, so this pointer holds while later sections are added.
      section_ = &sections_[w[1]];
      section_->line = line_;
    } else if (head == "arrange") {
      if (w.size() < 2) fail("arrange lists section names");
      arrangement_.assign(w.begin() + 1, w.end());
      arrangeLine_ = line_;
    } else if (section_ == nullptr && head.find('/') != std::string::npos) {
      fail("track line '" + head + "' outside a section");
    } else {
      fail("unknown directive or instrument '" + head + "'");
    }
  }

  void effects(const std::vector<std::string>& w) {
    Effects& fx = sound_.effects;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto [key, value] = keyValue(w[i]);
      const double v = number(value);
      if (w[0] == "echo" && key == "time")
        fx.echoTime = v;
      else if (w[0] == "echo" && key == "feedback")
        fx.echoFeedback = v;
      else if (w[0] == "echo" && key == "mix")
        fx.echoMix = v;
      else if (w[0] == "reverb" && key == "mix")
        fx.reverbMix = v;
      else if (w[0] == "reverb" && key == "size")
        fx.reverbSize = v;
      else
        fail("unknown " + w[0] + " setting '" + key + "'");
    }
    // Feedback below 1 makes each echo quieter than the last.
    if (fx.echoFeedback < 0 || fx.echoFeedback >= 0.95) fail("echo feedback must lie in 0..0.95");
    if (fx.reverbSize < 0 || fx.reverbSize > 1) fail("reverb size must lie in 0..1");
  }

  void voice(const std::vector<std::string>& w) {
    Note note;
    // Starts with the head word, so a size above one means that a patch setting has already been
    // seen.
    std::vector<std::string> rest{w[0]};
    std::optional<double> freq;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto [key, value] = keyValue(w[i]);
      if (key == "inst") {
        const auto it = insts_.find(value);
        if (it == insts_.end()) fail("unknown instrument '" + value + "'");
        if (rest.size() > 1) fail("inst= must come first in a voice");
        note.patch = it->second;
      } else if (key == "at")
        note.start = number(value);
      else if (key == "len")
        note.gate = positive(value);
      else if (key == "note")
        freq = frequency(value);
      else
        rest.push_back(w[i]);
    }
    // Settings are applied after the loop, on top of the copied instrument; the instrument itself
    // is not changed.
    for (std::size_t i = 1; i < rest.size(); ++i) {
      auto [key, value] = keyValue(rest[i]);
      if (value.empty()) fail("expected key=value, found '" + rest[i] + "'");
      patchParam(note.patch, key, value);
    }
    if (note.gate <= 0) fail("a voice needs len=<seconds>");
    if (note.start < 0) fail("at= must not be negative");
    // note= comes first, then the patch's freq=, then 440 Hz.
    note.freq = freq.value_or(note.patch.fixedFreq > 0 ? note.patch.fixedFreq : 440);
    sound_.notes.push_back(note);
  }

  void trackLine(const std::vector<std::string>& w) {
    const std::string& head = w[0];
    const std::size_t slash = head.find('/');
    const Patch& patch = insts_.at(head.substr(0, slash));
    // The state is kept under the full head, so lead/8 and lead/16 are separate tracks, while a
    // later line with the same head carries on where the last one stopped.
    TrackState& track = tracks_[head];
    if (slash != std::string::npos) {
      const int div = static_cast<int>(positive(head.substr(slash + 1)));
      if (track.steps > 0 && div != track.div) fail("'" + head + "' changes its step mid-section");
      track.div = div;
    }
    // With meter 3, eighth steps give 6 to a bar, but half-note steps would give 1.5 and are
    // refused.
    if ((track.div * meter_) % 4 != 0) fail("a bar of " + head + " is not a whole number of steps");
    const int perBar = track.div * meter_ / 4;
    // A beat is a quarter note, so a step of div 8 lasts 0.5 beats and one of div 16 lasts 0.25.
    const double stepBeats = 4.0 / track.div;
    int inBar = 0, bar = 1;
    // An empty bar is not counted or checked, so a '|' at the start or end of a line does no harm.
    auto closeBar = [&] {
      if (inBar != 0 && inBar != perBar)
        fail("bar " + std::to_string(bar) + " of " + head + " has " + std::to_string(inBar) + " steps, expected " +
             std::to_string(perBar));
      if (inBar != 0) ++bar;
      inBar = 0;
    };
    // A line without any '|' skips the bar check; with one, the steps after the last '|' must fill
    // a bar as well.
    const bool barred = std::find(w.begin(), w.end(), "|") != w.end();
    for (std::size_t i = 1; i < w.size(); ++i) {
      const std::string& tok = w[i];
      if (tok == "|") {
        closeBar();
        continue;
      }
      const double beat = track.steps * stepBeats;
      if (tok == ".") {
        // A rest leaves nothing to hold, so a '-' straight after it is an error.
        track.open.clear();
      } else if (tok == "-") {
        if (track.open.empty()) fail("'-' in " + head + " holds no note");
        // Lengthens each note of a chord. The open notes outlast the line, so a '-' can begin the
        // track's next line.
        for (std::size_t n : track.open) section_->notes[n].beats += stepBeats;
      } else {
        track.open.clear();
        std::size_t from = 0;
        // Splits a chord such as c4+e4+g4 into notes that share one beat, and the step is counted
        // once for all of them.
        while (true) {
          const std::size_t plus = tok.find('+', from);
          std::string part = tok.substr(from, plus - from);
          track.open.push_back(section_->notes.size());
          section_->notes.push_back(stepNote(part, patch, head, beat, stepBeats));
          if (plus == std::string::npos) break;
          from = plus + 1;
        }
      }
      ++track.steps;
      ++inBar;
    }
    if (barred) closeBar();
  }

  SectionNote stepNote(std::string part, const Patch& patch, const std::string& track, double beat,
                       double beats) const {
    SectionNote n{beat, beats, 0, 1, &patch};
    // A trailing ' marks a soft note: c4' plays c4 at velocity 0.55. A lone ' is left as it is and
    // refused below.
    if (part.size() > 1 && part.back() == '\'') {
      n.velocity = kSoftVelocity;
      part.pop_back();
    }
    if (part == "x" || part == "o") {
      // x and o carry no pitch of their own, so the patch must fix one. Noise is exempt because
      // its samples do not depend on the frequency, and the 440 only fills the field.
      if (patch.fixedFreq <= 0 && patch.wave != Wave::Noise) fail("'" + part + "' needs a fixed freq= on " + track);
      if (part == "o") n.velocity = kSoftVelocity;
      n.freq = patch.fixedFreq > 0 ? patch.fixedFreq : 440;
      return n;
    }
    try {
      n.freq = noteFrequency(part);
    } catch (const std::invalid_argument&) {
      fail("'" + part + "' in " + track + " is not a note, '.', '-', 'x' or 'o'");
    }
    return n;
  }

  void closeSection() {
    if (section_ == nullptr) return;
    // Errors here concern the section as a whole, so they are reported at its opening line, and
    // the current line is put back afterwards.
    const int here = line_;
    line_ = section_->line;
    std::string first;
    for (const auto& [name, track] : tracks_) {
      // 32 steps of div 16 make 8 beats. Tracks are compared in name order with the first one,
      // with a small tolerance because divisions such as 12 do not come out exactly.
      const double beats = track.steps * 4.0 / track.div;
      if (section_->beats < 0) {
        section_->beats = beats, first = name;
      } else if (std::abs(beats - section_->beats) > 1e-9) {
        std::ostringstream msg;
        msg << "in section " << sectionOrder_.back() << ", " << name << " lasts " << beats << " beats but " << first
            << " lasts " << section_->beats;
        fail(msg.str());
      }
    }
    if (section_->beats <= 0) fail("section " + sectionOrder_.back() + " has no tracks");
    line_ = here;
    section_ = nullptr;
    // Step counts start again from zero in the next section, even for a track with the same head.
    tracks_.clear();
  }

  // Without an arrange line the sections play once each in the order written. A name may be listed
  // more than once, and its notes are then copied at each place.
  void arrange() {
    if (arrangement_.empty())
      arrangement_ = sectionOrder_;
    else
      line_ = arrangeLine_;
    const double secondsPerBeat = tempo_ > 0 ? 60.0 / tempo_ : 0;
    double beat = 0;
    for (const std::string& name : arrangement_) {
      const auto it = sections_.find(name);
      if (it == sections_.end()) fail("arrange names unknown section '" + name + "'");
      for (const SectionNote& n : it->second.notes) {
        // At tempo 120 a beat lasts 0.5 s, so a note on beat 2 starts at 1 s; with gate=0.5 a
        // one-beat note sounds for 0.25 s. The patch is copied, so the finished sound no longer
        // needs the parser's instruments.
        Note note{(beat + n.beat) * secondsPerBeat, n.beats * secondsPerBeat * n.patch->gate, n.freq, n.velocity,
                  *n.patch};
        sound_.notes.push_back(note);
      }
      beat += it->second.beats;
    }
    // An explicit length wins over the length of the arrangement.
    if (beat > 0 && sound_.length <= 0 && sound_.loop) sound_.length = beat * secondsPerBeat;
  }

  // A reference, so the string given to the constructor must outlive the parser.
  const std::string& file_;
  int line_ = 0;
  Sound sound_;
  double tempo_ = 0;
  int meter_ = 4;
  std::optional<double> level_;
  std::map<std::string, Patch> insts_;
  std::map<std::string, Section> sections_;
  std::vector<std::string> sectionOrder_;
  Section* section_ = nullptr;
  std::map<std::string, TrackState> tracks_;
  std::vector<std::string> arrangement_;
  int arrangeLine_ = 0;
};

}  // namespace

// fileName is not opened: it serves the error messages, and its stem becomes the sound's name.
Sound parseSound(std::string_view text, const std::string& fileName) {
  return Parser(fileName).parse(text);
}

Sound loadSound(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseSound(text.str(), path.string());
}

}  // namespace crumbeak::synth

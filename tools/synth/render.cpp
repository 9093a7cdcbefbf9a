/*
 * Synthesises a parsed sound into mono samples. renderSound has renderNote add each note to one
 * growing buffer; there a wave source passes through filter, tremolo and envelope. The mix then
 * goes through the effects and ends in normalise. The order matters: a loop folds its overhang
 * onto its start before the effects run, and levelling comes last so that it measures the finished
 * waveform. Oscillator, string and filter state is made afresh for each note, so notes meet only
 * in the output buffer.
 */
#include "render.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crumbeak::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFall40dB = 4.605;  // ln(100): time constants below reach -40 dB at their time

double dbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

// A xorshift generator, so the same seed gives the same noise. A state of zero would stay zero for
// good; the + 1 keeps seed 0 from starting there.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double next() {
    state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
    // Maps the nonzero 32-bit state to values strictly between -1 and 1.
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Softens the step of a square or saw at its wrap so high notes do not alias.
double polyBlep(double phase, double dt) {
  // dt is the phase step of one sample, and the correction is zero further than that from the
  // wrap. It climbs from 0 to 1 just before the wrap and from -1 back to 0 just after it, so a saw
  // passes through 0 there instead of jumping.
  if (phase < dt) {
    const double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Keeps its phase in 0..1 from sample to sample, so a frequency that changes between calls bends
// the wave without a jump.
class Oscillator {
 public:
  double next(const Patch& p, double freq, double fmIndex, int rate) {
    const double dt = freq / rate;
    double v = 0;
    switch (p.wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase_);
        break;
      case Wave::Triangle:
        // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
        v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
        break;
      case Wave::Saw:
        v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
        break;
      case Wave::Square: {
        // Shifts the phase so that the falling edge sits at 0, where polyBlep expects a step: with
        // duty 0.25, phase 0.25 becomes 0.
        const double falling = std::fmod(phase_ + 1.0 - p.duty, 1.0);
        v = (phase_ < p.duty ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(falling, dt);
        // With duty 0.25 the two levels become 1.5 and -0.5, which average to zero over a cycle.
        v -= 2.0 * p.duty - 1.0;  // keep a narrow pulse centred
        break;
      }
      case Wave::Fm:
        v = std::sin(kTwoPi * phase_ + fmIndex * std::sin(kTwoPi * modPhase_));
        // The modulator has its own phase because fmRatio need not be whole; taken from phase_, it
        // would jump at each wrap of the carrier.
        modPhase_ = std::fmod(modPhase_ + dt * p.fmRatio, 1.0);
        break;
      case Wave::Noise:
      case Wave::Pluck:
        break;
    }
    phase_ += dt;
    // Subtracting the floor, not just 1, also covers a step of more than one cycle per sample.
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return v;
  }

 private:
  double phase_ = 0, modPhase_ = 0;
};

// A plucked string: a noise burst circulating in a damped delay line tuned by an all-pass.
class PluckString {
 public:
  PluckString(double freq, double ring, int rate, Noise& noise) {
    // One trip round the loop must last rate / freq samples. The averaging in next takes half a
    // sample, the line the whole part and the all-pass the rest: 440 Hz at 44100 needs 100.227,
    // split into 0.5, 99 and 0.727. The lower limit of 2.5 keeps at least two samples in the line.
    const double delay = std::max(2.5, rate / freq - 0.5);
    const auto whole = static_cast<std::size_t>(delay);
    const double frac = delay - whole;
    tune_ = (1.0 - frac) / (1.0 + frac);
    line_.resize(whole);
    double mean = 0;
    for (double& s : line_) mean += (s = noise.next());
    // Averaging does not damp a constant offset, so the burst's mean is taken out before it can
    // circulate.
    mean /= line_.size();
    for (double& s : line_) s -= mean;
    // The loop is passed freq times a second, so after `ring` seconds the losses multiply to 0.01,
    // which is -40 dB. The averaging makes high partials fade sooner.
    loss_ = std::exp(-kFall40dB / (ring * freq));
  }
  double next() {
    const double out = line_[pos_];
    const double averaged = 0.5 * (out + last_) * loss_;
    last_ = out;
    // A first-order all-pass: it adds the fractional delay without changing the level of any
    // partial.
    const double tuned = tune_ * averaged + apIn_ - tune_ * apOut_;
    apIn_ = averaged, apOut_ = tuned;
    line_[pos_] = tuned;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<double> line_;
  std::size_t pos_ = 0;
  double tune_ = 0, loss_ = 1, last_ = 0, apIn_ = 0, apOut_ = 0;
};

// Zero-delay-feedback state-variable filter: stable while its cutoff moves.
class Svf {
 public:
  double next(double x, FilterKind kind, double cutoff, double q, int rate) {
    // tan grows without bound towards half the sample rate, so the cutoff is held at or below 0.45
    // of the rate, 19845 Hz at 44100.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_, ic2_ = 2 * v2 - ic2_;
    switch (kind) {
      case FilterKind::LowPass:
        return v2;
      case FilterKind::HighPass:
        return x - k * v1 - v2;
      case FilterKind::BandPass:
        // The factor k brings the gain at the centre frequency to 1 whatever q is.
        return k * v1;
      case FilterKind::None:
        break;
    }
    return x;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

// The level while the note is held: a straight rise to 1, then an exponential fall whose distance
// to the sustain level is down to a hundredth after `decay` seconds. With sustain 0.5 that is
// 0.505. An attack of 0 skips the division, since t starts at 0.
double heldEnvelope(const Patch& p, double t) {
  if (t < p.attack) return t / p.attack;
  if (p.decay <= 0) return p.sustain;
  return p.sustain + (1.0 - p.sustain) * std::exp(-(t - p.attack) * kFall40dB / p.decay);
}

// The release starts from the level reached at the gate, even in mid-attack, so the note does not
// jump there. Halfway through the release about 0.16 of that level is left.
double envelope(const Patch& p, double gate, double t) {
  if (t < gate) return heldEnvelope(p, t);
  if (p.release <= 0) return 0;
  const double u = (t - gate) / p.release;
  if (u >= 1) return 0;
  return heldEnvelope(p, gate) * std::exp(-kFall40dB * 0.5 * u) * (1.0 - u);  // ends at exactly 0
}

// The bend starts fast and eases into its target, then stays there: a bend of 12 semitones has
// covered 9 at half its time. A bendTime of 0 jumps at once when the delay is over.
double bendSemis(const Patch& p, double t) {
  if (p.bendSemis == 0 || t < p.bendDelay) return 0;
  const double u = p.bendTime <= 0 ? 1.0 : std::min(1.0, (t - p.bendDelay) / p.bendTime);
  return p.bendSemis * (1.0 - (1.0 - u) * (1.0 - u));
}

// Effects run sample by sample so a loop can be fed through them more than once.
class Echo {
 public:
  // The line holds at least one sample because an Echo is also built when only the reverb is on,
  // with perhaps no echo time. fx_ is a reference, so the Effects must outlive this object.
  Echo(const Effects& fx, int rate)
      : line_(std::max<std::size_t>(1, static_cast<std::size_t>(fx.echoTime * rate))), fx_(fx) {}
  float next(float x) {
    const float delayed = line_[pos_];
    damped_ += 0.6f * (delayed - damped_);  // each repeat a little darker
    line_[pos_] = x + static_cast<float>(fx_.echoFeedback) * damped_;
    pos_ = (pos_ + 1) % line_.size();
    return x + static_cast<float>(fx_.echoMix) * delayed;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float damped_ = 0;
  const Effects& fx_;
};

// A small mono room after the well-known eight-comb, four-all-pass design.
class Reverb {
 public:
  // Delay lengths are given for 44100 Hz and scaled to the rate: 1116 becomes 558 at 22050. Sizes
  // of 0..1 give a feedback of 0.7 to 0.98, below 1 so that the combs die away.
  Reverb(const Effects& fx, int rate) : mix_(static_cast<float>(fx.reverbMix)) {
    const double scale = rate / 44100.0;
    for (int len : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs_.push_back({std::vector<float>(static_cast<std::size_t>(len * scale)), 0, 0});
    for (int len : {556, 441, 341, 225})
      passes_.push_back({std::vector<float>(static_cast<std::size_t>(len * scale)), 0, 0});
    feedback_ = static_cast<float>(0.7 + 0.28 * fx.reverbSize);
  }
  static double tailSeconds(const Effects& fx) {
    if (fx.reverbMix <= 0) return 0;
    // The time for the longest comb, about 0.037 s per trip, to fall by 60 dB: size 0.5 gives a
    // feedback of 0.84 and about 1.47 s.
    return 0.037 * std::log(0.001) / std::log(0.7 + 0.28 * fx.reverbSize);
  }
  float next(float x) {
    float wet = 0;
    for (Line& c : combs_) {
      const float out = c.buf[c.pos];
      // A low-pass inside the feedback path, so high frequencies fade faster than low ones.
      c.state = out * (1 - kDamp) + c.state * kDamp;
      c.buf[c.pos] = x * 0.015f + c.state * feedback_;
      c.pos = (c.pos + 1) % c.buf.size();
      wet += out;
    }
    for (Line& a : passes_) {
      const float held = a.buf[a.pos];
      a.buf[a.pos] = wet + held * 0.5f;
      a.pos = (a.pos + 1) % a.buf.size();
      wet = held - wet;
    }
    return x + mix_ * 3.0f * wet;
  }

 private:
  struct Line {
    std::vector<float> buf;
    std::size_t pos;
    float state;
  };
  static constexpr float kDamp = 0.2f;
  std::vector<Line> combs_, passes_;
  float feedback_ = 0.8f, mix_ = 0;
};

// Seconds until the effects have dropped by about 60 dB, at most 8. An echo of 0.3 s with feedback
// 0.5 needs about ten repeats, or 3 s; with almost no feedback a single repeat is counted.
double effectsTail(const Effects& fx) {
  double echo = 0;
  if (fx.echoMix > 0 && fx.echoTime > 0)
    echo = fx.echoFeedback > 0.01 ? fx.echoTime * std::log(0.001) / std::log(fx.echoFeedback) : fx.echoTime;
  return std::min(8.0, echo + Reverb::tailSeconds(fx));
}

// In a loop the effects see the sound repeated until their state has settled, so the
// echoes of the end land on the start.
void applyEffects(std::vector<float>& samples, const Effects& fx, int rate, bool circular) {
  const bool echo = fx.echoMix > 0 && fx.echoTime > 0, reverb = fx.reverbMix > 0;
  if (!echo && !reverb) return;
  Echo e(fx, rate);
  Reverb r(fx, rate);
  const std::vector<float> dry = samples;
  const double seconds = static_cast<double>(samples.size()) / rate;
  // A 3 s tail over a 2 s loop gives 1 + 2 passes. The echo and reverb keep their state between
  // passes and each pass overwrites the one before, so the last, settled one remains. The input
  // comes from `dry` for that reason.
  const int passes = circular ? 1 + static_cast<int>(std::ceil(effectsTail(fx) / seconds)) : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < dry.size(); ++i) {
      float v = dry[i];
      if (echo) v = e.next(v);
      if (reverb) v = r.next(v);
      samples[i] = v;
    }
}

// Starts the loop at the zero crossing nearest before its downbeat.
void rotateToZeroCrossing(std::vector<float>& samples, int rate) {
  const std::size_t n = samples.size();
  const std::size_t window = std::min<std::size_t>(n - 1, rate / 50);
  std::size_t best = 0;
  float bestLevel = std::abs(samples[0]);
  // Searches the last 20 ms, and k = n compares the first sample with the last across the seam. Of
  // the crossings found the quietest wins, and only if it is quieter than the present first
  // sample; otherwise nothing moves. At least one sample is needed.
  for (std::size_t k = n - window; k <= n; ++k) {
    const std::size_t i = k % n;
    const bool crossing = (samples[k - 1] <= 0) != (samples[i] <= 0);
    if (crossing && std::abs(samples[i]) < bestLevel) best = i, bestLevel = std::abs(samples[i]);
  }
  std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(best), samples.end());
}

// Values up to 70% of the ceiling pass unchanged; above that a tanh curve, which joins the
// straight part with the same slope, flattens towards the ceiling. With a ceiling of 1, an input
// of 1 comes out at about 0.93.
float softLimit(float v, float ceiling) {
  const float knee = 0.7f * ceiling, a = std::abs(v);
  if (a <= knee) return v;
  return std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
}

// Brings the sound to its loudness target; peaks that would pass the ceiling are bent
// under it, and the gain is found again with the limiter in place.
double normalise(std::vector<float>& samples, int rate, double targetDb) {
  const auto ceiling = static_cast<float>(dbToGain(kPeakCeilingDb));
  const std::vector<float> source = samples;
  double gain = dbToGain(targetDb - measure(source, rate).loudnessDb);
  // Each round limits the untouched source again, so distortion does not pile up. Limiting lowers
  // the loudness, and the measured miss corrects the gain until it is within 0.05 dB or six rounds
  // are done.
  for (int round = 0; round < 6; ++round) {
    for (std::size_t i = 0; i < source.size(); ++i)
      samples[i] = softLimit(static_cast<float>(source[i] * gain), ceiling);
    const double miss = targetDb - measure(samples, rate).loudnessDb;
    if (std::abs(miss) < 0.05) break;
    gain *= dbToGain(miss);
  }
  float peak = 0;
  for (float v : source) peak = std::max(peak, std::abs(v));
  // How far the peak would pass the ceiling at this gain without the limiter, in dB, or 0 if it
  // stays below.
  return std::max(0.0, 20 * std::log10(peak * gain / ceiling));
}

// Counts back from the end: the last sample becomes 0 and the gain rises in a straight line
// towards the start of the fade.
void fadeOut(std::vector<float>& samples, std::size_t count) {
  count = std::min(count, samples.size());
  for (std::size_t i = 0; i < count; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / count;
}

}  // namespace

Levels measure(const std::vector<float>& samples, int rate) {
  if (samples.empty()) return {-200, -200};
  const std::size_t window = std::min<std::size_t>(samples.size(), rate * 2 / 5);
  double sum = 0, loudest = 0;
  float peak = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A running sum of squares: the new sample enters and the one leaving the window is taken off,
    // so each sample costs the same whatever the window length. Only full windows compete for the
    // loudest.
    sum += double(samples[i]) * samples[i];
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum);
    peak = std::max(peak, std::abs(samples[i]));
  }
  // The floor of 1e-20 keeps log10 away from zero and puts silence at -200 dB, as for an empty
  // sound.
  auto db = [](double power) { return 10 * std::log10(std::max(power, 1e-20)); };
  return {db(loudest / window), db(double(peak) * peak)};
}

void renderNote(const Note& note, int rate, std::uint32_t seed, std::vector<float>& out) {
  const Patch& p = note.patch;
  const auto first = static_cast<std::size_t>(std::llround(note.start * rate));
  const auto count = static_cast<std::size_t>(std::ceil((note.gate + p.release) * rate));
  if (out.size() < first + count) out.resize(first + count);
  Noise noise(seed);
  Oscillator osc[2];
  // detune is in cents and split between the two oscillators: 10 puts one 5 cents up and the other
  // 5 down.
  const double spread = p.detune > 0 ? std::pow(2.0, p.detune / 2400.0) : 1.0;
  const bool unison = p.detune > 0 && p.wave != Wave::Noise && p.wave != Wave::Pluck;
  // Holds one string for a plucked note and is empty otherwise. The string is tuned once from
  // note.freq, so bend and vibrato do not reach it.
  std::vector<PluckString> string;
  if (p.wave == Wave::Pluck) string.emplace_back(note.freq, p.ring, rate, noise);
  Svf filter;
  const double level = p.volume * note.velocity;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double env = envelope(p, note.gate, t);
    double semis = bendSemis(p, t);
    if (p.vibSemis != 0) semis += p.vibSemis * std::sin(kTwoPi * p.vibRate * t);
    const double freq = note.freq * std::pow(2.0, semis / 12.0);
    const double index = p.fmDecay > 0 ? p.fmIndex * std::exp(-t / p.fmDecay) : p.fmIndex;
    double v;
    if (p.wave == Wave::Noise)
      v = noise.next();
    else if (p.wave == Wave::Pluck)
      v = string[0].next();
    else if (unison)
      v = 0.5 * (osc[0].next(p, freq * spread, index, rate) + osc[1].next(p, freq / spread, index, rate));
    else
      v = osc[0].next(p, freq, index, rate);
    if (p.filter != FilterKind::None) {
      double cutoff = p.cutoff;
      // The sweep moves by equal ratios, not equal steps: from 400 to 1600 Hz it is at 800
      // halfway.
      if (p.sweepTime > 0 && p.sweepTo > 0) cutoff *= std::pow(p.sweepTo / p.cutoff, std::min(1.0, t / p.sweepTime));
      cutoff *= 1.0 + p.filterEnv * env;
      v = filter.next(v, p.filter, cutoff, p.q, rate);
    }
    // The gain starts at 1 and dips to 1 - tremDepth once per cycle.
    if (p.tremDepth > 0) v *= 1.0 - p.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * p.tremRate * t));
    out[first + i] += static_cast<float>(v * env * level);
  }
}

Rendered renderSound(const Sound& sound) {
  Rendered r;
  r.rate = sound.rate;
  std::vector<float>& s = r.samples;
  std::uint32_t seed = 1;
  // Each note gets its own seed, so noise notes differ from each other while a second rendering
  // gives the same samples.
  for (const Note& note : sound.notes) renderNote(note, sound.rate, seed++, s);
  if (sound.loop) {
    const auto period = static_cast<std::size_t>(std::llround(sound.length * sound.rate));
    // The modulo also places tails longer than one period: with a period of 1000, sample 2300 is
    // added to 300. The resize below then cuts the overhang, or pads a short sound with silence.
    for (std::size_t i = period; i < s.size(); ++i) s[i % period] += s[i];
    s.resize(period);
    applyEffects(s, sound.effects, sound.rate, true);
    rotateToZeroCrossing(s, sound.rate);
  } else {
    // Makes room for the effect tails before the effects run, since applyEffects does not lengthen
    // the buffer.
    s.resize(s.size() + static_cast<std::size_t>(effectsTail(sound.effects) * sound.rate));
    applyEffects(s, sound.effects, sound.rate, false);
    if (sound.length > 0) {
      // A set length may cut into ringing tails: let them go over a quarter second.
      s.resize(static_cast<std::size_t>(std::llround(sound.length * sound.rate)));
      fadeOut(s, static_cast<std::size_t>(sound.rate / 4));
    } else {
      // Drop the inaudible end of the tails.
      float peak = 0;
      // The cut-off is relative to the peak, at about -70 dB, so quiet sounds keep their tails
      // too.
      for (float v : s) peak = std::max(peak, std::abs(v));
      while (!s.empty() && std::abs(s.back()) < peak * 3e-4f) s.pop_back();
      fadeOut(s, static_cast<std::size_t>(sound.rate / 50));
    }
  }
  r.limitedDb = normalise(s, sound.rate, sound.levelDb);
  return r;
}

}  // namespace crumbeak::synth

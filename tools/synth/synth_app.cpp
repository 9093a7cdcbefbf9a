/*
 * Turns the source paths into WAV files one at a time: parse, render, write, then measure the same
 * samples for the log line. One try block spans the whole run, so the first exception ends it:
 * files written earlier stay, and later sources are not read.
 */
#include "synth_app.hpp"

#include <cstdio>
#include <filesystem>
#include <iomanip>

#include "render.hpp"
#include "wav.hpp"

namespace crumbeak::synth {

int runSynth(const std::vector<std::string>& args, std::ostream& log, std::ostream& err) {
  // The program name is not in args, so one argument is an output directory without sources.
  if (args.size() < 2) {
    err << "usage: crumbeak-synth <output dir> <source.snd>...\n";
    return 2;
  }
  try {
    const std::filesystem::path outDir = args[0];
    std::filesystem::create_directories(outDir);
    for (std::size_t i = 1; i < args.size(); ++i) {
      const Sound sound = loadSound(args[i]);
      const Rendered r = renderSound(sound);
      writeWav(outDir / (sound.name + ".wav"), r.rate, r.samples);
      const Levels lv = measure(r.samples, r.rate);
      log << std::fixed << std::setprecision(2) << sound.name << ": " << static_cast<double>(r.samples.size()) / r.rate
          << " s, loudness " << lv.loudnessDb << " dBFS, peak " << lv.peakDb << " dBFS";
      if (r.limitedDb > 3) log << ", peaks limited by " << r.limitedDb << " dB";
      log << '\n';
    }
  } catch (const std::exception& e) {
    err << "crumbeak-synth: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace crumbeak::synth

#pragma once
// rt::Audio on SDL2_mixer: every sound of the catalogue (music too) loaded once as a
// chunk (a WAV at start-up, an Ogg at its first play or by decodeSome), played on free
// channels; music (a looped sound) already playing is not started again (rt::Audio's rule).
// Without a sound device it plays into SDL's "dummy" driver, so is-playing still follows
// real time; if even that fails it stays silent and answers is-playing from the sounds'
// durations. SDL_mixer is one per process: make one SdlAudio at a time.
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "runtime/Assets.h"
#include "runtime/Services.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio : public rt::Audio {
 public:
  enum class Output { Device, Dummy, Silent };

  // Tries the outputs from `first` on (Device, then Dummy, then Silent).
  // Throws rt::AssetError naming a sound file that is missing or not a WAV.
  explicit SdlAudio(const rt::AssetCatalog& assets, Output first = Output::Device);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  Output output() const { return output_; }

  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  bool isPlaying(const std::string& sound) const override;
  void stopAll() override;

  // While the app is in the background.
  void pauseAll();
  void resumeAll();

  // Decodes Ogg sounds not yet played for about `seconds`; false once none is left.
  bool decodeSome(double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  struct Sound {
    Mix_Chunk* chunk = nullptr;  // owned; null when silent
    std::filesystem::path file;  // an Ogg sound not decoded yet
    double seconds = 0;
    // Silent output only: when the last play ends (max() while looping).
    Clock::time_point endsAt{};
  };

  bool openMixer(Output out);
  void decode(Sound& s);
  void release();

  Output output_ = Output::Silent;
  bool audioStarted_ = false;
  std::unordered_map<std::string, Sound> sounds_;
};

}  // namespace platform

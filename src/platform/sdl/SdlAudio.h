#pragma once
// rt::Audio on SDL2_mixer. Music (the sounds named bgm...) streams from its file on the
// mixer's one music stream: starting the piece already playing leaves it be (as any
// looped sound already playing: rt::Audio's rule), starting another replaces it. Short
// effects are decoded into chunks by a loader thread after start-up (one wanted sooner is
// loaded when first played; without threads, decodeSome) and play on free channels.
// Without a sound device it plays into SDL's "dummy" driver, so is-playing still follows
// real time; if even that fails it stays silent and answers is-playing from the sounds'
// lengths, read from their WAV headers (an Ogg sound, the web build's, counts as over at
// once). A sound whose file is not in yet (a web page still loading it) is silent: played
// once it is missed, looped it counts as playing and starts when its file comes in
// (filesArrived), unless it was stopped meanwhile. SDL_mixer is one per process: make one
// SdlAudio at a time.
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "runtime/Assets.h"
#include "runtime/Services.h"

namespace platform {

// The length in seconds of the WAV at file, from its header alone. Throws rt::AssetError
// naming the file when it is missing or not a WAV.
double wavSeconds(const std::filesystem::path& file);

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

  // Files of the catalogue came in: the loops waiting for them start. Call it only where
  // there is no loader thread (a web page): it reads the catalogue.
  void filesArrived();

  // Decodes effects not yet loaded for about `seconds` (where there is no loader thread:
  // a web page); false once none is left.
  bool decodeSome(double seconds);

  static bool isMusic(const std::string& name) { return name.rfind("bgm", 0) == 0; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Sound {
    std::filesystem::path file;
    bool music = false;
    double seconds = 0;
    Mix_Chunk* chunk = nullptr;   // effects: owned, once loaded (under chunks_)
    Mix_Music* stream = nullptr;  // music: owned, once first played
    bool failed = false;          // did not load: stays quiet (an effect's under chunks_)
    bool in = true;               // its file is in (read under chunks_)
    bool waiting = false;         // looped while its file was not in: starts once it is
    // Silent output only: when the last play ends (max() while looping).
    Clock::time_point endsAt{};
  };

  bool openMixer(Output out);
  void release();
  // The effect's chunk, loaded now if the loader has not reached it; null if it fails.
  Mix_Chunk* chunkOf(Sound& s);
  void loadEffects();
  // The loops whose files came in while they waited.
  void startArrived();

  const rt::AssetCatalog& assets_;
  Output output_ = Output::Silent;
  bool audioStarted_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Sound> sounds_;
  Sound* music_ = nullptr;     // on the music stream
  mutable std::mutex chunks_;  // the effects' chunks, shared with the loader
  std::thread loader_;
};

}  // namespace platform

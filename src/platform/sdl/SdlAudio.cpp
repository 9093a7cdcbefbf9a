#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace platform {
namespace {

constexpr int kChannels = 32;
constexpr int kEffects = 0, kLoops = 1;  // channel groups: effects may be cut short, loops not

// Length of a WAV in seconds; also proves the file is a readable WAV.
double wavSeconds(const std::string& name, const std::filesystem::path& file) {
  if (file.empty()) throw rt::AssetError("sound " + name + " has no file");
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len))
    throw rt::AssetError("sound does not load: " + file.string() + ": " + SDL_GetError());
  SDL_FreeWAV(buf);
  const double bytesPerSecond = double(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
  return bytesPerSecond > 0 ? len / bytesPerSecond : 0;
}

}  // namespace

SdlAudio::SdlAudio(const rt::AssetCatalog& assets, Output first) {
  for (Output out : {Output::Device, Output::Dummy}) {
    if (out < first) continue;
    if (openMixer(out)) {
      output_ = out;
      break;
    }
  }
  try {
    for (const auto& [name, file] : assets.sounds()) {
      Sound s;
      // An Ogg sound (the web build's long ones) takes a while to decode: it is decoded at
      // its first play, or ahead of it by decodeSome. Silent, it counts as over at once.
      const bool ogg = file.extension() == ".ogg";
      if (!ogg) s.seconds = wavSeconds(name, file);
      if (output_ != Output::Silent && ogg) {
        s.file = file;
      } else if (output_ != Output::Silent) {
        s.chunk = Mix_LoadWAV(file.c_str());
        if (!s.chunk) throw rt::AssetError("sound does not load: " + file.string() + ": " + Mix_GetError());
      }
      sounds_.emplace(name, s);
    }
  } catch (...) {
    release();  // the constructor did not finish, so the destructor will not run
    throw;
  }
}

bool SdlAudio::openMixer(Output out) {
  if (out == Output::Dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (out == Output::Dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) {
    SDL_Log("audio output %s not available: %s", out == Output::Dummy ? "dummy" : "device", SDL_GetError());
    return false;
  }
  audioStarted_ = true;
  Mix_AllocateChannels(kChannels);
  return true;
}

SdlAudio::~SdlAudio() {
  release();
}

void SdlAudio::release() {
  if (audioStarted_) Mix_HaltChannel(-1);
  for (auto& [name, s] : sounds_) Mix_FreeChunk(s.chunk);
  sounds_.clear();
  if (audioStarted_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
}

void SdlAudio::decode(Sound& s) {
  if (s.file.empty()) return;
  s.chunk = Mix_LoadWAV(s.file.c_str());
  if (!s.chunk) SDL_Log("sound does not load: %s: %s", s.file.c_str(), Mix_GetError());
  s.file.clear();  // tried once: a sound that does not load stays silent
}

bool SdlAudio::decodeSome(double seconds) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (auto& [name, s] : sounds_) {
    if (s.file.empty()) continue;
    if (Clock::now() >= until) return true;
    decode(s);
  }
  return false;
}

void SdlAudio::play(const std::string& sound, bool loop) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  if (loop && isPlaying(sound)) return;  // music already playing: no second voice (rt::Audio)
  Sound& s = it->second;
  decode(s);
  if (!s.chunk) {
    const auto now = Clock::now();
    const auto end = loop ? Clock::time_point::max()
                          : now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
    if (s.endsAt < now || end > s.endsAt) s.endsAt = end;
    return;
  }
  int ch = Mix_PlayChannel(-1, s.chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: the oldest effect makes room; loops (the music) are kept.
    const int oldest = Mix_GroupOldest(kEffects);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    ch = Mix_PlayChannel(oldest, s.chunk, loop ? -1 : 0);
    if (ch < 0) return;
  }
  Mix_GroupChannel(ch, loop ? kLoops : kEffects);
}

void SdlAudio::stop(const std::string& sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  Sound& s = it->second;
  if (!s.chunk) {
    s.endsAt = {};
    return;
  }
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) Mix_HaltChannel(ch);
}

bool SdlAudio::isPlaying(const std::string& sound) const {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return false;
  const Sound& s = it->second;
  if (!s.chunk) return Clock::now() < s.endsAt;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) return true;
  return false;
}

void SdlAudio::stopAll() {
  if (audioStarted_) Mix_HaltChannel(-1);
  for (auto& [name, s] : sounds_) s.endsAt = {};
}

void SdlAudio::pauseAll() {
  if (audioStarted_) Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
  if (audioStarted_) Mix_Resume(-1);
}

}  // namespace platform

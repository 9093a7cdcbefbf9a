/*
 * Plays the catalogue's sounds through SDL_mixer: one streamed piece of music at a time, and
 * effects decoded whole and mixed on channels. The loader thread decodes the effects while callers
 * may already be playing them, so a sound's chunk, failure and arrival flags are written under one
 * lock. When no output opens, nothing is heard, but play, stop and isPlaying still work from end
 * times on the clock. A loop asked for before its file is in is marked waiting, and filesArrived
 * or resumeAll starts it later.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

constexpr int kChannels = 32;
constexpr int kEffects = 0, kLoops = 1;  // channel groups: effects may be cut short, loops not

// Built byte by byte, so the result does not depend on the host's byte order or on alignment: 44
// AC 00 00 gives 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// The length comes from the headers alone, without reading samples: 88200 data bytes at 176400
// bytes a second give 0.5. Throws rt::AssetError when the file cannot be opened or lacks what the
// sum needs.
double wavSeconds(const std::filesystem::path& file) {
  const auto bad = [&](const std::string& why) {
    return rt::AssetError("sound does not load: " + file.string() + ": " + why);
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) throw bad("cannot open");
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    throw bad("not a WAV file");
  std::uint32_t byteRate = 0;
  // Chunks until the samples: "fmt " says how fast they go, "data" how many bytes there are.
  for (unsigned char chunk[8]; in.read(reinterpret_cast<char*>(chunk), 8);) {
    const std::uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) throw bad("broken format chunk");
      byteRate = le32(fmt + 8);
      // Sixteen bytes are already read, so only the rest is skipped, plus the pad byte that
      // follows a chunk of odd size: 18 skips 2 more, 17 skips 1 and the pad.
      in.seekg(std::streamoff(size) - 16 + std::streamoff(size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) throw bad("no format before the samples");
      return double(size) / byteRate;
    } else {
      in.seekg(std::streamoff(size) + std::streamoff(size & 1), std::ios::cur);
    }
  }
  throw bad("no samples");
}

SdlAudio::SdlAudio(const rt::AssetCatalog& assets, Output first) : assets_(assets) {
  for (const auto& [name, file] : assets.sounds()) {
    if (file.empty()) throw rt::AssetError("sound " + name + " has no file");
    Sound s;
    s.file = file;
    s.music = isMusic(name);
    s.in = assets.isIn(file);
    // Ogg files are not measured, so their seconds keep the default.
    if (file.extension() != ".ogg" && s.in) s.seconds = wavSeconds(file);
    sounds_.emplace(name, std::move(s));
  }
  for (Output out : {Output::Device, Output::Dummy}) {
    if (out < first) continue;
    if (openMixer(out)) {
      output_ = out;
      break;
    }
  }
  try {
    // Started only once the map is filled: the loader walks it without a lock, so no entry may be
    // added or removed until the thread is joined.
    if (audioStarted_) loader_ = std::thread([this] { loadEffects(); });
  } catch (const std::system_error&) {
    // No threads (a web page): effects load when first played, or by decodeSome.
  }
}

bool SdlAudio::decodeSome(double seconds) {
  if (!audioStarted_) return false;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (auto& [name, s] : sounds_) {
    if (s.music) continue;
    {
      // The lock ends with this block because chunkOf takes it again.
      std::lock_guard lock(chunks_);  // the loader writes them
      if (s.chunk || s.failed || !s.in) continue;
    }
    // Checked between sounds, so one long decode can overrun the time; with zero seconds the call
    // only tells whether any are left.
    if (Clock::now() >= until) return true;
    chunkOf(s);
  }
  return false;
}

bool SdlAudio::openMixer(Output out) {
  if (out == Output::Dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  // The override covers just this opening, so a later one is free to choose a real driver.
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

void SdlAudio::loadEffects() {
  for (auto& [name, s] : sounds_)
    if (!s.music) chunkOf(s);
}

Mix_Chunk* SdlAudio::chunkOf(Sound& s) {
  // Held through the decoding, so two threads cannot load the same sound twice; a play may wait
  // here for the loader's current sound.
  std::lock_guard lock(chunks_);
  if (!s.chunk && !s.failed && s.in) {
    s.chunk = Mix_LoadWAV(s.file.c_str());
    if (!s.chunk) {
      s.failed = true;
      SDL_Log("sound does not load: %s: %s", s.file.c_str(), Mix_GetError());
    }
  }
  return s.chunk;
}

void SdlAudio::release() {
  // The loader uses both the map and the mixer, so it must end before either is taken down.
  if (loader_.joinable()) loader_.join();
  if (audioStarted_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [name, s] : sounds_) {
    Mix_FreeChunk(s.chunk);
    if (s.stream) Mix_FreeMusic(s.stream);
  }
  sounds_.clear();
  music_ = nullptr;
  if (audioStarted_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
}

void SdlAudio::play(const std::string& sound, bool loop) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  if (loop && isPlaying(sound)) return;  // music already playing: no second voice (rt::Audio)
  Sound& s = it->second;
  if (!audioStarted_) {
    const auto now = Clock::now();
    const auto end = loop ? Clock::time_point::max()
                          : now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
    // Music is one stream: a piece started again plays on as it was.
    if (s.music) {
      // A piece that has run past its end time falls through and starts afresh.
      if (music_ == &s && now < s.endsAt) return;
      if (music_) music_->endsAt = {};
      music_ = &s;
      s.endsAt = end;
      return;
    }
    // The later end wins: a single play during a loop leaves the loop's endless time alone.
    if (s.endsAt < now || end > s.endsAt) s.endsAt = end;
    return;
  }
  if (!s.in) {
    // On its way: a loop starts once it is in (filesArrived), a single play is missed.
    if (!loop) return;
    if (s.music && music_ != &s) {
      // Otherwise the replaced piece would still count as waiting when its file arrives.
      if (music_) music_->waiting = false;
      Mix_HaltMusic();  // another piece replaces the one playing, as below
      music_ = &s;
    }
    s.waiting = true;
    return;
  }
  if (s.music) {
    if (music_ == &s && Mix_PlayingMusic()) return;
    if (!s.stream && !s.failed) {
      s.stream = Mix_LoadMUS(s.file.c_str());
      if (!s.stream) {
        s.failed = true;
        SDL_Log("music does not load: %s: %s", s.file.c_str(), Mix_GetError());
      }
    }
    // Here 1 means played once, while for channels below 0 does, as that counts repeats.
    if (!s.stream || Mix_PlayMusic(s.stream, loop ? -1 : 1) != 0) return;
    if (music_ && music_ != &s) music_->waiting = false;
    music_ = &s;
    return;
  }
  Mix_Chunk* chunk = chunkOf(s);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: the oldest effect makes room; loops are kept.
    const int oldest = Mix_GroupOldest(kEffects);
    // No effect to cut short: loops hold all 32 channels, and the new sound is dropped.
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    ch = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
    if (ch < 0) return;
  }
  // Tagged at each start, since a channel keeps its group and may last have held the other kind.
  Mix_GroupChannel(ch, loop ? kLoops : kEffects);
}

void SdlAudio::stop(const std::string& sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  Sound& s = it->second;
  if (s.music) {
    if (music_ != &s) return;
    if (audioStarted_) Mix_HaltMusic();
    s.endsAt = {};
    s.waiting = false;
    music_ = nullptr;
    return;
  }
  s.waiting = false;
  if (!audioStarted_) {
    s.endsAt = {};
    return;
  }
  std::lock_guard lock(chunks_);
  if (!s.chunk) return;
  // One effect can sound on several channels at once, so all are searched for its chunk.
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) Mix_HaltChannel(ch);
}

bool SdlAudio::isPlaying(const std::string& sound) const {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return false;
  const Sound& s = it->second;
  if (s.music && music_ != &s) return false;
  if (!audioStarted_) return Clock::now() < s.endsAt;
  if (s.waiting) return true;  // looped, its file on its way
  if (s.music) return Mix_PlayingMusic() != 0;
  std::lock_guard lock(chunks_);
  if (!s.chunk) return false;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) return true;
  return false;
}

void SdlAudio::stopAll() {
  if (audioStarted_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  music_ = nullptr;
  for (auto& [name, s] : sounds_) s.endsAt = {}, s.waiting = false;
}

void SdlAudio::pauseAll() {
  paused_ = true;
  if (!audioStarted_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::resumeAll() {
  paused_ = false;
  if (!audioStarted_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
  startArrived();
}

void SdlAudio::filesArrived() {
  for (auto& [name, s] : sounds_) {
    if (s.in || !assets_.isIn(s.file)) continue;
    bool broken = false;
    try {
      if (s.file.extension() != ".ogg") s.seconds = wavSeconds(s.file);
    } catch (const rt::AssetError& e) {
      SDL_Log("%s", e.what());  // it stays quiet, as a sound that does not load
      broken = true;
    }
    // Taken after the file is read, so the disk does not hold up the loader. A broken file is
    // marked failed together with its arrival, so chunkOf does not try it.
    std::lock_guard lock(chunks_);
    s.in = true;
    s.failed = s.failed || broken;
  }
  startArrived();
}

void SdlAudio::startArrived() {
  if (paused_ || !audioStarted_) return;  // once the app is back
  for (auto& [name, s] : sounds_) {
    if (!s.waiting || !s.in) continue;
    // Cleared before play, which would otherwise see the loop as already playing and return.
    s.waiting = false;
    if (s.music && music_ != &s) continue;  // replaced while it waited
    // play sets it again once the piece really starts; if it does not load, no music stays
    // current.
    if (s.music) music_ = nullptr;
    play(name, true);
  }
}

}  // namespace platform

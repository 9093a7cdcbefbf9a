/*
 * Stands in for sound output and advertisements by keeping lists of what was asked for. A played
 * sound becomes a voice with seconds left, which run down only through advance(), while play() and
 * stop() also append to an event list that takeEvents() empties. The four ad objects refer back to
 * their FakeAds and write to its one call log, so calls to different services keep their relative
 * order. Their answers come from its public flags.
 */
#include "platform/headless/Headless.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// The length in seconds of a PCM WAV file, from its header; 1 s when it cannot be read.
double wavSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF") return 1;
  uint32_t byteRate = 0;
  while (in) {
    char id[4];
    uint32_t size = 0;
    // Walks the RIFF chunks, a four-byte name and a size each, until "data" turns up. The size is
    // copied in the host's byte order, so this relies on a little-endian machine.
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
    const std::string name(id, 4);
    if (name == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) break;
      // Bytes per second sit at offset 8 of the format chunk: at 176400, a data chunk of 88200
      // bytes lasts 0.5 s. A data chunk met before this one leaves the rate 0 and gives 1 s.
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(size - 16, std::ios::cur);
    } else if (name == "data") {
      return byteRate ? static_cast<double>(size) / byteRate : 1;
    } else {
      // RIFF pads chunks to an even length, so one of 5 bytes is skipped as 6.
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 1;
}

}  // namespace

RecordingAudio::RecordingAudio(const rt::AssetCatalog& assets) {
  for (const auto& [name, path] : assets.sounds()) lengths_[name] = path.empty() ? 1 : wavSeconds(path);
}

void RecordingAudio::play(const std::string& sound, bool loop) {
  // Logged before the check below, so a repeated loop request still shows as an event though it
  // adds no voice.
  events_.push_back({sound, loop ? "loop" : "play"});
  if (loop && isPlaying(sound)) return;  // music already playing: no second voice (rt::Audio)
  auto it = lengths_.find(sound);
  // A sound that does not loop gets a new voice even while it already sounds; one without a known
  // length lasts 1 s.
  voices_.push_back({sound, loop, it == lengths_.end() ? 1.0 : it->second});
}

void RecordingAudio::stop(const std::string& sound) {
  if (!isPlaying(sound)) return;
  std::erase_if(voices_, [&](const Voice& v) { return v.sound == sound; });
  events_.push_back({sound, "stop"});
}

bool RecordingAudio::isPlaying(const std::string& sound) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == sound; });
}

void RecordingAudio::stopAll() {
  while (!voices_.empty()) stop(voices_.front().sound);
}

void RecordingAudio::advance(double seconds) {
  // Looping voices never run down and last until stopped. A voice that runs out is dropped without
  // a "stop" event.
  for (auto& v : voices_)
    if (!v.loop) v.left -= seconds;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.left <= 0; });
}

std::vector<RecordingAudio::Event> RecordingAudio::takeEvents() {
  auto out = std::move(events_);
  // A moved-from vector has no guaranteed content; clearing it makes the next batch start empty.
  events_.clear();
  return out;
}

std::vector<std::string> RecordingAudio::playing() const {
  std::vector<std::string> out;
  for (const auto& v : voices_) out.push_back(v.sound);
  return out;
}

FakeAds::FakeAds() : banner_(*this), primary_(*this), secondary_(*this), interstitial_(*this) {}

rt::AdServices FakeAds::services(rt::Platform platform) {
  // The pointers lead into this object, so it must outlive the returned services and stay where it
  // is.
  return rt::AdServices{&banner_, &primary_, &secondary_, &interstitial_, platform};
}

void FakeAds::log(std::string service, std::string call, std::vector<std::string> args) {
  calls_.push_back({std::move(service), std::move(call), std::move(args)});
}

std::vector<FakeAds::Call> FakeAds::takeCalls() {
  auto out = std::move(calls_);
  calls_.clear();
  return out;
}

void FakeAds::Banner::setup(const std::string& id) {
  ads.log("BannerAds", "set up", {id});
}
void FakeAds::Banner::addBanner(const std::string& id, int sizeCode) {
  ads.log("BannerAds", "add banner", {id, std::to_string(sizeCode)});
}
void FakeAds::Banner::moveBanner(double x, double y) {
  // The cast cuts towards zero: 12.9 is logged as "12".
  ads.log("BannerAds", "move banner", {std::to_string(static_cast<int>(x)), std::to_string(static_cast<int>(y))});
}

void FakeAds::Primary::setup(const std::string& appId, const std::string& zoneId, const std::string& extra) {
  ads.log("PrimaryVideoAds", "set up", {appId, zoneId, extra});
}
bool FakeAds::Primary::videoAvailable(const std::string& zoneId) {
  ads.log("PrimaryVideoAds", "video available", {zoneId});
  return ads.primaryAvailable;
}
void FakeAds::Primary::showVideo(const std::string& zoneId) {
  ads.log(kPrimary, kShowVideo, {zoneId});
}

void FakeAds::Secondary::setup(const std::string& gameId) {
  ads.log("SecondaryVideoAds", "set up", {gameId});
}
void FakeAds::Secondary::setTestMode(bool on) {
  ads.log("SecondaryVideoAds", "set test mode", {on ? "on" : "off"});
}
double FakeAds::Secondary::canShow() {
  ads.log("SecondaryVideoAds", "can show");
  return ads.secondaryAvailable ? 1 : 0;
}
void FakeAds::Secondary::show() {
  ads.log(kSecondary, kShow);
}

void FakeAds::Interstitial::setup(const std::string& id) {
  ads.log("InterstitialAds", "set up", {id});
}
void FakeAds::Interstitial::load() {
  ads.log("InterstitialAds", "load");
  ads.interstitialLoaded = true;
}
std::string FakeAds::Interstitial::status() {
  ads.log("InterstitialAds", "status");
  // Needs both a load() beforehand and the script's consent; load() alone does not make it ready.
  return ads.interstitialLoaded && ads.interstitialReady ? "Ready" : "Not ready";
}
void FakeAds::Interstitial::show() {
  ads.log(kInterstitial, kShowInterstitial);
}

}  // namespace platform

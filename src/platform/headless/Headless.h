#pragma once
// The headless device: recorded sound, a settable clock, a display, and scripted ads.
// Tests and the simulator run the real game on these.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "runtime/AdServices.h"
#include "runtime/Assets.h"
#include "runtime/Services.h"

namespace platform {

// Keeps what played; a sound stops by itself after its length (read from its WAV file),
// counted in game time through advance().
class RecordingAudio : public rt::Audio {
 public:
  RecordingAudio() = default;
  explicit RecordingAudio(const rt::AssetCatalog& assets);
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  bool isPlaying(const std::string& sound) const override;
  void stopAll() override;
  void advance(double seconds);

  struct Event {
    std::string sound, event;  // event: play, loop or stop
  };
  std::vector<Event> takeEvents();
  const std::vector<Event>& events() const { return events_; }
  // One entry per voice sounding now, in the order they started (a sound twice if it overlaps).
  std::vector<std::string> playing() const;

 private:
  struct Voice {
    std::string sound;
    bool loop;
    double left;
  };
  std::map<std::string, double> lengths_;
  std::vector<Voice> voices_;
  std::vector<Event> events_;
};

class FakeClock : public rt::Clock {
 public:
  rt::ClockReading now() const override { return reading; }
  rt::ClockReading reading{1, 15, 12, 0};
};

class HeadlessDevice : public rt::Device {
 public:
  void keepScreenOn() override { screenKeptOn = true; }
  rt::DisplaySize displaySize() const override { return size; }
  void requestQuit() override { quitRequested = true; }
  bool screenKeptOn = false;
  bool quitRequested = false;
  rt::DisplaySize size{540, 960};
};

// All four ad services, answering as a script says and logging every call.
class FakeAds {
 public:
  FakeAds();
  rt::AdServices services(rt::Platform platform);

  bool primaryAvailable = true;
  bool secondaryAvailable = true;
  bool interstitialReady = true;

  // The names shows are logged under, for readers of the log that answer them.
  static constexpr const char* kPrimary = "PrimaryVideoAds";
  static constexpr const char* kSecondary = "SecondaryVideoAds";
  static constexpr const char* kInterstitial = "InterstitialAds";
  static constexpr const char* kShowVideo = "show video";
  static constexpr const char* kShow = "show";
  static constexpr const char* kShowInterstitial = "show interstitial";

  struct Call {
    std::string service, call;
    std::vector<std::string> args;
  };
  std::vector<Call> takeCalls();
  const std::vector<Call>& calls() const { return calls_; }
  void log(std::string service, std::string call, std::vector<std::string> args = {});
  bool interstitialLoaded = false;

 private:
  struct Banner : rt::BannerAds {
    FakeAds& ads;
    explicit Banner(FakeAds& a) : ads(a) {}
    void setup(const std::string& bannerId) override;
    void addBanner(const std::string& bannerId, int sizeCode) override;
    double bannerWidth() const override { return 320; }
    double bannerHeight() const override { return 50; }
    void moveBanner(double x, double y) override;
  };
  struct Primary : rt::PrimaryVideoAds {
    FakeAds& ads;
    explicit Primary(FakeAds& a) : ads(a) {}
    void setup(const std::string& appId, const std::string& zoneId, const std::string& extra) override;
    bool videoAvailable(const std::string& zoneId) override;
    void showVideo(const std::string& zoneId) override;
  };
  struct Secondary : rt::SecondaryVideoAds {
    FakeAds& ads;
    explicit Secondary(FakeAds& a) : ads(a) {}
    void setup(const std::string& gameId) override;
    void setTestMode(bool on) override;
    double canShow() override;
    void show() override;
  };
  struct Interstitial : rt::InterstitialAds {
    FakeAds& ads;
    explicit Interstitial(FakeAds& a) : ads(a) {}
    void setup(const std::string& id) override;
    void load() override;
    std::string status() override;
    void show() override;
  };
  Banner banner_;
  Primary primary_;
  Secondary secondary_;
  Interstitial interstitial_;
  std::vector<Call> calls_;
};

}  // namespace platform

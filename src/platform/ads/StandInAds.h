#pragma once
// The four stand-in advertisement services' state: what each service answers, the clock
// that loads and plays their videos, and the card on show. Nothing here draws; DesktopAds
// draws it and hit-tests it, so this can be tried without a window.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "runtime/AdServices.h"
#include "runtime/Services.h"

namespace platform {

class StandInAds {
 public:
  using NoticeHandler = std::function<void(rt::Notice)>;
  using DisplaySource = std::function<rt::DisplaySize()>;

  // Presented as a platform whose services are set up like Android's, interstitial
  // included, so all of them can be tried.
  static constexpr rt::Platform kPlatform = rt::Platform::Android;
  // How long a video or interstitial card takes to "load", and a video to play.
  static constexpr double kLoadSeconds = 3;
  static constexpr double kVideoSeconds = 5;

  enum class Card { None, PrimaryVideo, SecondaryVideo, Interstitial };
  // Display pixels (the output's); x, y the top-left corner.
  struct Area {
    double x = 0, y = 0, w = 0, h = 0;
  };

  // display: the size the banner is placed in (display pixels; the window's output size).
  // notify: receives the completion notice of the secondary video.
  explicit StandInAds(DisplaySource display, NoticeHandler notify = {});
  StandInAds(const StandInAds&) = delete;
  StandInAds& operator=(const StandInAds&) = delete;

  void setNoticeHandler(NoticeHandler notify) { notify_ = std::move(notify); }
  // The four services and the platform, for the game's world.
  rt::AdServices services();

  // Advances the clock: loading, the video countdown.
  void update(double seconds);
  // The card's close button pressed or released, on it or off it: a press and a release
  // both on it close the card.
  void pressCard(bool onClose) { closeArmed_ = covering() && onClose; }
  void releaseCard(bool onClose);
  // The phone's back key: over a card it acts as the card's close button, as it does over
  // a phone's video. False when no card is up: the key is then the game's.
  bool pressBack();

  // What is on show.
  bool covering() const { return card_ != Card::None; }
  Card card() const { return card_; }
  double clock() const { return clock_; }
  double cardSeconds() const { return cardSeconds_; }
  bool videoWatched() const { return watched_; }
  bool closeArmed() const { return closeArmed_; }
  bool secondaryTestMode() const { return secondary_.testMode; }
  bool bannerShown() const { return banner_.added; }
  // Where the banner sits on an output of that size.
  Area bannerArea(int outputWidth, int outputHeight) const;
  // A number that changes whenever what is on show changes.
  std::uint64_t look() const;

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  class Banner : public rt::BannerAds {
   public:
    explicit Banner(StandInAds& ads) : ads_(ads) {}
    void setup(const std::string&) override { ads_.banner_.setUp = true; }
    void addBanner(const std::string& id, int sizeCode) override;
    double bannerWidth() const override;
    double bannerHeight() const override;
    void moveBanner(double x, double y) override;

   private:
    StandInAds& ads_;
  };
  class PrimaryVideo : public rt::PrimaryVideoAds {
   public:
    explicit PrimaryVideo(StandInAds& ads) : ads_(ads) {}
    void setup(const std::string& appId, const std::string& zoneId, const std::string& extra) override;
    bool videoAvailable(const std::string& zoneId) override;
    void showVideo(const std::string& zoneId) override;

   private:
    StandInAds& ads_;
  };
  class SecondaryVideo : public rt::SecondaryVideoAds {
   public:
    explicit SecondaryVideo(StandInAds& ads) : ads_(ads) {}
    void setup(const std::string& gameId) override;
    void setTestMode(bool on) override { ads_.secondary_.testMode = on; }
    double canShow() override;
    void show() override;

   private:
    StandInAds& ads_;
  };
  class Interstitial : public rt::InterstitialAds {
   public:
    explicit Interstitial(StandInAds& ads) : ads_(ads) {}
    void setup(const std::string&) override { ads_.interstitial_.setUp = true; }
    void load() override;
    std::string status() override;
    void show() override;

   private:
    StandInAds& ads_;
  };

  // A video service's loading state.
  struct VideoState {
    bool setUp = false;
    bool testMode = false;
    std::string zone;
    double readyAt = kNever;  // on the clock
  };
  bool ready(const VideoState& v) const { return v.setUp && !covering() && clock_ >= v.readyAt; }
  void startLoading(VideoState& v) { v.readyAt = clock_ + kLoadSeconds; }
  void open(Card card);
  void close();

  DisplaySource display_;
  NoticeHandler notify_;
  Banner bannerService_{*this};
  PrimaryVideo primaryService_{*this};
  SecondaryVideo secondaryService_{*this};
  Interstitial interstitialService_{*this};

  double clock_ = 0;
  struct {
    bool setUp = false, added = false;
    double fx = 0, fy = 0;  // top-left corner as a share of the room beside / below the strip
  } banner_;
  VideoState primary_, secondary_;
  struct {
    bool setUp = false, loaded = false;
  } interstitial_;

  Card card_ = Card::None;
  double cardSeconds_ = 0;
  bool watched_ = false;
  bool closeArmed_ = false;
};

}  // namespace platform

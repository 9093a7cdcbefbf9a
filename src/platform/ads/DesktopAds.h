#pragma once
// Stand-ins for the four advertisement services on the desktop, so every booster can be
// tried there: a banner strip, rewarded video cards that can be watched to their end or
// closed early, and an interstitial card. All four share one overlay, drawn over the
// game by the app; while a card is up (covering()) the app pauses the game and sends
// the pointer here.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/sdl/Pointer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
#include "runtime/AdServices.h"
#include "runtime/Services.h"

namespace platform {

class DesktopAds {
 public:
  using NoticeHandler = std::function<void(rt::Notice)>;
  using DisplaySource = std::function<rt::DisplaySize()>;

  // The desktop is presented as a platform whose services are set up like Android's,
  // interstitial included, so all of them can be tried.
  static constexpr rt::Platform kPlatform = rt::Platform::Android;
  // How long a video or interstitial card takes to "load", and a video to play.
  static constexpr double kLoadSeconds = 3;
  static constexpr double kVideoSeconds = 5;

  // font: the TTF the cards write with. display: the size the banner is placed in
  // (display pixels; the window's output size). notify: receives the completion notice
  // of the secondary video.
  DesktopAds(std::filesystem::path font, DisplaySource display, NoticeHandler notify = {});
  ~DesktopAds();
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  void setNoticeHandler(NoticeHandler notify) { notify_ = std::move(notify); }
  // The four services and the platform, for the game's world.
  rt::AdServices services();

  // A card is up.
  bool covering() const { return card_ != Card::None; }
  // A pointer event in output pixels; true when the ads took it (a card is up, or it
  // landed on the banner), so the game must not see it.
  bool handlePointer(PointerAction action, int x, int y);
  // Advances the ads' clock: loading, the video countdown.
  void update(double seconds);
  // Draws the banner and any card over the whole output.
  void draw(SDL_Renderer* renderer, int outputWidth, int outputHeight);
  // A number that changes whenever what draw() shows changes.
  std::uint64_t look() const;
  // Where draw() paints on an output of that size (empty: nowhere).
  SDL_Rect drawnArea(int outputWidth, int outputHeight) const;

  // What is on show, for the app's log and for tests.
  bool bannerShown() const { return banner_.added; }
  SDL_FRect bannerRect(int outputWidth, int outputHeight) const;
  SDL_FPoint closeButton(int outputWidth, int outputHeight) const;
  bool videoWatched() const { return watched_; }

 private:
  enum class Card { None, PrimaryVideo, SecondaryVideo, Interstitial };
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  class Banner : public rt::BannerAds {
   public:
    explicit Banner(DesktopAds& ads) : ads_(ads) {}
    void setup(const std::string&) override { ads_.banner_.setUp = true; }
    void addBanner(const std::string& id, int sizeCode) override;
    double bannerWidth() const override;
    double bannerHeight() const override;
    void moveBanner(double x, double y) override;

   private:
    DesktopAds& ads_;
  };
  class PrimaryVideo : public rt::PrimaryVideoAds {
   public:
    explicit PrimaryVideo(DesktopAds& ads) : ads_(ads) {}
    void setup(const std::string& appId, const std::string& zoneId, const std::string& extra) override;
    bool videoAvailable(const std::string& zoneId) override;
    void showVideo(const std::string& zoneId) override;

   private:
    DesktopAds& ads_;
  };
  class SecondaryVideo : public rt::SecondaryVideoAds {
   public:
    explicit SecondaryVideo(DesktopAds& ads) : ads_(ads) {}
    void setup(const std::string& gameId) override;
    void setTestMode(bool on) override { ads_.secondary_.testMode = on; }
    double canShow() override;
    void show() override;

   private:
    DesktopAds& ads_;
  };
  class Interstitial : public rt::InterstitialAds {
   public:
    explicit Interstitial(DesktopAds& ads) : ads_(ads) {}
    void setup(const std::string&) override { ads_.interstitial_.setUp = true; }
    void load() override;
    std::string status() override;
    void show() override;

   private:
    DesktopAds& ads_;
  };

  // A video service's loading state.
  struct VideoState {
    bool setUp = false;
    bool testMode = false;
    std::string zone;
    double readyAt = kNever;  // on the ads' clock
  };
  bool ready(const VideoState& v) const { return v.setUp && !covering() && clock_ >= v.readyAt; }
  void startLoading(VideoState& v) { v.readyAt = clock_ + kLoadSeconds; }
  void open(Card card);
  void close();
  SDL_FRect cardRect(int w, int h) const;
  float unit(int w, int h) const;

  void prepareText(SDL_Renderer* r, float unit);
  void write(int font, std::string_view line, float x, float y, SDL_Color c, float align = 0.5f);
  void drawBanner(int w, int h);
  void drawCard(int w, int h);

  std::filesystem::path fontFile_;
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
  int lastWidth_ = 0, lastHeight_ = 0;  // output size of the last drawing

  // Drawing resources: fonts and lines are made on first draw, for the renderer drawn on.
  SDL_Renderer* renderer_ = nullptr;
  TtfLibrary ttf_;
  FontPtr fonts_[3];
  float fontUnit_ = 0;
  std::unique_ptr<TextCache> text_;
};

}  // namespace platform

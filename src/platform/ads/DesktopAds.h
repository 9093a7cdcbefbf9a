#pragma once
// The stand-in advertisement services on the desktop, drawn: a banner strip, rewarded
// video cards that can be watched to their end or closed early, and an interstitial card,
// over the game in one overlay that the app draws. What the services answer lives in
// StandInAds; this class draws it and takes the pointer. While a card is up (covering())
// the app pauses the game and sends the pointer here.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/ads/StandInAds.h"
#include "platform/sdl/Pointer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace platform {

class DesktopAds {
 public:
  using NoticeHandler = StandInAds::NoticeHandler;
  using DisplaySource = StandInAds::DisplaySource;
  static constexpr double kLoadSeconds = StandInAds::kLoadSeconds;
  static constexpr double kVideoSeconds = StandInAds::kVideoSeconds;

  // font: the TTF the cards write with. display, notify: as StandInAds takes them.
  DesktopAds(std::filesystem::path font, DisplaySource display, NoticeHandler notify = {});
  ~DesktopAds();
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  void setNoticeHandler(NoticeHandler notify) { model_.setNoticeHandler(std::move(notify)); }
  rt::AdServices services() { return model_.services(); }
  void update(double seconds) { model_.update(seconds); }
  bool covering() const { return model_.covering(); }
  const StandInAds& model() const { return model_; }

  // A pointer event in output pixels; true when the ads took it (a card is up, or it
  // landed on the banner), so the game must not see it.
  bool handlePointer(PointerAction action, int x, int y);
  // The phone's back key (Escape): true when a card took it (StandInAds::pressBack).
  bool pressBack() { return model_.pressBack(); }
  // Draws the banner and any card over the whole output.
  void draw(SDL_Renderer* renderer, int outputWidth, int outputHeight);
  // A number that changes whenever what draw() shows changes.
  std::uint64_t look() const { return model_.look(); }
  // Where draw() paints on an output of that size (empty: nowhere).
  SDL_Rect drawnArea(int outputWidth, int outputHeight) const;
  SDL_FRect bannerRect(int outputWidth, int outputHeight) const;
  SDL_FPoint closeButton(int outputWidth, int outputHeight) const;

 private:
  SDL_FRect cardRect(int w, int h) const;
  float unit(int w, int h) const;

  void prepareText(SDL_Renderer* r, float unit);
  void write(int font, std::string_view line, float x, float y, SDL_Color c, float align = 0.5f);
  void drawBanner(int w, int h);
  void drawCard(int w, int h);

  StandInAds model_;
  std::filesystem::path fontFile_;
  int lastWidth_ = 0, lastHeight_ = 0;  // output size of the last drawing

  // Drawing resources: fonts and lines are made on first draw, for the renderer drawn on.
  SDL_Renderer* renderer_ = nullptr;
  TtfLibrary ttf_;
  FontPtr fonts_[3];
  float fontUnit_ = 0;
  std::unique_ptr<TextCache> text_;
};

}  // namespace platform

// The window's events: mouse, touch and keys reach the game once each, in canvas points,
// and the stand-in banner follows every resize.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/ads/DesktopAds.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

namespace fs = std::filesystem;
using namespace platform;
using testing_support::kFont;

class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a display (the test runner), SDL's offscreen video driver stands in.
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
      window_ = std::make_unique<SdlWindow>(assets_);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no window here: " << e.what();
    }
    SDL_SetWindowSize(window_->window(), 540, 960);
    window_->refreshOutput();
    events_.pointer = [this](const PointerEvent& e) { pointers_.push_back(e); };
    events_.back = [this] { ++backs_; };
    events_.enter = [this] { ++enters_; };
    events_.minimised = [this] { ++minimised_; };
    events_.restored = [this] { ++restored_; };
  }

  rt::AssetCatalog assets_;
  std::unique_ptr<SdlWindow> window_;
  WindowEvents events_;
  std::vector<PointerEvent> pointers_;
  int backs_ = 0, enters_ = 0, minimised_ = 0, restored_ = 0;
};

TEST_F(WindowEventsTest, MouseAndTouchArriveOnceInCanvasCoordinates) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_->window(), &ww, &wh);
  const int mouseX = ww / 2, mouseY = wh / 4;  // in window points
  e.button.x = mouseX;
  e.button.y = mouseY;
  window_->handleEvent(e, events_);
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: the finger reports itself
  window_->handleEvent(e, events_);

  SDL_Event f{};
  f.type = SDL_FINGERUP;
  f.tfinger.touchId = 7;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  window_->handleEvent(f, events_);
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;  // SDL's copy of the mouse
  window_->handleEvent(f, events_);

  ASSERT_EQ(pointers_.size(), 2u);
  const auto lb = window_->letterbox();
  const auto mouse = lb.toCanvas(double(mouseX) * lb.outputWidth / ww, double(mouseY) * lb.outputHeight / wh);
  EXPECT_EQ(pointers_[0].action, PointerAction::Down);
  EXPECT_NEAR(pointers_[0].x, mouse.x, 1);
  EXPECT_NEAR(pointers_[0].y, mouse.y, 1);
  EXPECT_EQ(pointers_[1].action, PointerAction::Up);
  EXPECT_NEAR(pointers_[1].x, lb.fromNormalised(0.25, 0.75).x, 1e-6);
  EXPECT_NEAR(pointers_[1].y, lb.fromNormalised(0.25, 0.75).y, 1e-6);
  EXPECT_NE(pointers_[1].finger, pointers_[0].finger);
}

// The pointer is not captured (it cost a round trip a press): a press carried out of the
// window is released outside it, once, as a captured pointer's release would have been.
TEST_F(WindowEventsTest, APressCarriedOutOfTheWindowIsReleasedOutsideItOnce) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 100;
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;

  window_->handleEvent(leave, events_);  // nothing held: nothing to let go
  window_->handleEvent(down, events_);
  window_->handleEvent(leave, events_);
  window_->handleEvent(up, events_);  // the real release, later: already let go
  window_->handleEvent(down, events_);
  window_->handleEvent(up, events_);  // a press and release inside are untouched

  ASSERT_EQ(pointers_.size(), 4u);
  EXPECT_EQ(pointers_[1].action, PointerAction::Up);
  EXPECT_FALSE(pointers_[1].x >= 0 && pointers_[1].x < kCanvasWidth && pointers_[1].y >= 0 &&
               pointers_[1].y < kCanvasHeight)
      << pointers_[1].x << ", " << pointers_[1].y;
  EXPECT_EQ(pointers_[2].action, PointerAction::Down);
  EXPECT_EQ(pointers_[3].action, PointerAction::Up);
  EXPECT_EQ(pointers_[3].x, pointers_[2].x);
}

// The stand-in banner is placed once, as the game places it, and then follows every
// resize: it must stay in the band below the canvas (or the bar beside it), off the bottom
// bar's buttons.
TEST_F(WindowEventsTest, BannerStaysBelowTheCanvasAtEverySizeAndTheRadioTakesItsClicks) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
  DesktopAds ads(kFont, [this] { return window_->displaySize(); });
  window_->canvas().setOverlay([&ads](SDL_Renderer* r, int w, int h) { ads.draw(r, w, h); },
                               [&ads](int w, int h) {
                                 return SdlCanvas::OverlayState{ads.look(), ads.drawnArea(w, h)};
                               });
  auto* banner = ads.services().banner;
  const auto resize = [this](int w, int h) {
    SDL_SetWindowSize(window_->window(), w, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window_->handleEvent(e, events_);
  };
  resize(540, 1110);
  banner->setup("banner");
  banner->addBanner("banner", 1);
  const auto first = window_->displaySize();
  banner->moveBanner((first.width - banner->bannerWidth()) * 0.5, first.height - banner->bannerHeight());

  const struct { int w, h; } sizes[] = {{900, 600}, {600, 1000}, {250, 400}, {1200, 500}, {540, 1110}};
  for (const auto& size : sizes) {
    resize(size.w, size.h);
    window_->canvas().beginFrame(0, 0);
    window_->canvas().endFrame();
    const auto lb = window_->letterbox();
    const auto b = ads.bannerRect(lb.outputWidth, lb.outputHeight);
    const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
    ASSERT_EQ(lb.outputWidth * size.h, lb.outputHeight * size.w) << at;  // the output followed the window
    const bool below = b.y >= lb.offsetY + kCanvasHeight * lb.scale;
    const bool beside = b.x >= lb.offsetX + kCanvasWidth * lb.scale || b.x + b.w <= lb.offsetX;
    EXPECT_TRUE(lb.bannerBeside ? beside : below) << at;
    EXPECT_LE(b.y + b.h, lb.outputHeight + 0.01) << at;
    EXPECT_GE(b.x, 0) << at;
    EXPECT_LE(b.x + b.w, lb.outputWidth + 0.01) << at;

    // The lowest part of the radio button (its box reaches down to 940).
    pointers_.clear();
    const double ox = lb.offsetX + 70 * lb.scale, oy = lb.offsetY + 935 * lb.scale;
    EXPECT_FALSE(ads.handlePointer(PointerAction::Down, int(ox), int(oy))) << at;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->window(), &ww, &wh);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(ox * ww / lb.outputWidth);
    e.button.y = int(oy * wh / lb.outputHeight);
    window_->handleEvent(e, events_);
    ASSERT_EQ(pointers_.size(), 1u) << at;
    EXPECT_NEAR(pointers_[0].x, 70, 2 / lb.scale) << at;
    EXPECT_NEAR(pointers_[0].y, 935, 2 / lb.scale) << at;
  }
}

TEST_F(WindowEventsTest, BackAndEnterKeysAndOneNoticePerTripToTheBackground) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
    key.key.keysym.sym = k;
    window_->handleEvent(key, events_);
  }
  key.key.repeat = 1;  // a held key is one press
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_RETURN}) {
    key.key.keysym.sym = k;
    window_->handleEvent(key, events_);
  }
  EXPECT_EQ(backs_, 2);
  EXPECT_EQ(enters_, 2);

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  window_->handleEvent(e, events_);
  SDL_Event app{};
  app.type = SDL_APP_WILLENTERBACKGROUND;
  window_->handleEvent(app, events_);
  EXPECT_EQ(minimised_, 1);
  EXPECT_EQ(restored_, 0);
  app.type = SDL_APP_DIDENTERFOREGROUND;
  window_->handleEvent(app, events_);
  e.window.event = SDL_WINDOWEVENT_RESTORED;  // also sent when leaving a maximised state
  window_->handleEvent(e, events_);
  EXPECT_EQ(minimised_, 1);
  EXPECT_EQ(restored_, 1);
}

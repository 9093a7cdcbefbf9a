// The SDL platform: letterbox and input mapping, what the offscreen canvas puts where,
// audio without a sound device, and the desktop advertisement stand-ins.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/DesktopAds.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// An absolute path to a system font. Tests that need it check that it exists and skip themselves
// otherwise, so a machine without the package shows skips and not failures.
const fs::path kFont = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X's in the buffer it is given, so the pattern has to be a writable
    // string of our own and must end in them.
    std::string pattern = (fs::temp_directory_path() / "crumbeak-sdl-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code form is used because a destructor must not throw; a folder that cannot be
    // removed is simply left behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the whole text is on disk
  // when the function returns.
  std::ofstream(p) << text;
}

// A silent 16-bit mono WAV of the given length.
void writeWav(const fs::path& p, double seconds) {
  // Half a second gives 11025 samples and 22050 bytes. Every size in the header below is derived
  // from these values, so the rate can be changed here alone.
  const std::uint32_t rate = 22050, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // This size covers all that follows it: the 36 header bytes still to come plus the samples. For
  // half a second it is 22086.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // The format chunk: its length of 16, PCM, mono, the rate, 44100 bytes a second, 2 bytes a
  // frame, 16 bits a sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  out << std::string(bytes, '\0');
}

// A 20 x 10 picture, red on its left half and blue on its right, origin at its left middle.
rt::SpriteInfo halves(const fs::path& dir) {
  const auto file = dir / "spr_halves" / "0.svg";
  writeFile(file,
            "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
            "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
            "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>");
  rt::SpriteInfo s;
  s.name = "spr_halves";
  s.width = 20;
  s.height = 10;
  // With the origin on the left edge, a mirrored picture falls wholly on the other side of the
  // drawing point and a turned one swings around it. Tests can thus tell the cases apart by single
  // pixels.
  s.originX = 0;
  s.originY = 5;
  s.framePaths = {file};
  return s;
}

struct Rgb {
  int r, g, b;
};

Rgb pixelAt(const SDL_Surface* s, int x, int y) {
  // Converting first lets the shifts below hold for whatever format the surface came in. The whole
  // surface is converted on each call, which is fine for a few probes but slow in a loop over
  // pixels.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0));
  // The pitch is in bytes and the pointer steps in 4-byte pixels: with a pitch of 2160, pixel
  // (305, 300) is at index 300 * 2160 / 4 + 305 = 162305. Nothing checks the range, so x and y
  // must lie on the surface.
  const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
  return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
}

// The rows and columns holding anything lighter than the black canvas.
struct Ink {
  // The box starts inside out, so the first lit pixel sets all four sides. When nothing is lit,
  // right and bottom stay at -1, which callers can test for.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink inkOf(SDL_Surface* s) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  Ink ink;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
      // Green alone stands for brightness here. The threshold of 128 leaves out the faint pixels
      // of smoothed glyph edges.
      if ((p >> 8 & 255) > 128) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    }
  return ink;
}

}  // namespace

// ---------------------------------------------------------------------------------------

TEST(Letterbox, MapsOutputPointsToTheCanvasForWideAndTallOutputs) {
  // The layout is the 540 x 960 canvas with a band of 75 above and below, 1110 high in all. At
  // 2220 x 1110 the scale is 1 and the side bars are (2220 - 540) / 2 = 840 wide. At 540 x 1200
  // the canvas starts at 45 + 75 = 120.
  struct Case {
    int w, h;
    double px, py;  // output pixel
    double cx, cy;  // canvas pixel
  } cases[] = {
      {540, 1110, 270, 555, 270, 480},                                       // exact fit, banner bands included
      {540, 1110, 0, 75, 0, 0},                                              // the band above the canvas
      {2220, 1110, 1110, 555, 270, 480},                                     // wide: bars left and right
      {2220, 1110, 840, 75, 0, 0},                                           // the canvas's top-left corner
      {2220, 1110, 100, 555, -740, 480},                                     // in the left bar: outside the canvas
      {540, 1200, 0, 120, 0, 0},                                             // tall: bars above and below
      {540, 1200, 540, 1080, 540, 960},  {1080, 2220, 540, 1110, 270, 480},  // twice the size
  };
  for (const auto& c : cases) {
    const auto lb = Letterbox::fit(c.w, c.h);
    const auto p = lb.toCanvas(c.px, c.py);
    EXPECT_NEAR(p.x, c.cx, 0.5) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    EXPECT_NEAR(p.y, c.cy, 0.5) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
  }
  const auto wide = Letterbox::fit(1920, 1080);
  // The height is the tighter side here: 1080 / 1110 is about 0.97, while the width would allow
  // 1920 / 540, about 3.56.
  EXPECT_NEAR(wide.scale, 1080.0 / 1110, 1e-9);
  const auto centre = wide.fromNormalised(0.5, 0.5);
  EXPECT_NEAR(centre.x, 270, 1);
  EXPECT_NEAR(centre.y, 480, 1);
  // Normalised points span the whole output and are not clamped to the canvas: the bottom corner
  // is at output row 1200, which is 1200 - 120 = 1080 on the canvas, below its last row.
  const auto bottomRight = Letterbox::fit(540, 1200).fromNormalised(1, 1);
  EXPECT_NEAR(bottomRight.x, 540, 0.5);
  EXPECT_NEAR(bottomRight.y, 1080, 0.5);
}

// ---------------------------------------------------------------------------------------

class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a display (the test runner), SDL's offscreen video driver stands in.
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
      // The video driver has to be chosen before this, as SDL reads the variable when it starts. A
      // failure here skips the test, since it tells about the machine and not about the window
      // code.
      window_ = std::make_unique<SdlWindow>(assets_);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no window here: " << e.what();
    }
    SDL_SetWindowSize(window_->window(), 540, 960);
    // The window was resized without any event being handled, so the output size is refreshed by
    // hand before a test relies on the letterbox.
    window_->refreshOutput();
    // The callbacks only record what arrives. Tests pass events straight to handleEvent and look
    // at these records right after, with no event loop running.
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
  // The size is read back because the system need not grant the one asked for in SetUp.
  SDL_GetWindowSize(window_->window(), &ww, &wh);
  e.button.x = ww / 2;
  e.button.y = wh / 4;
  window_->handleEvent(e, events_);
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: the finger reports itself
  window_->handleEvent(e, events_);

  SDL_Event f{};
  f.type = SDL_FINGERUP;
  f.tfinger.touchId = 7;
  f.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window, unlike the mouse, which comes in window
  // points.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  window_->handleEvent(f, events_);
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;  // SDL's copy of the mouse
  window_->handleEvent(f, events_);

  ASSERT_EQ(pointers_.size(), 2u);
  const auto lb = window_->letterbox();
  // Two steps: window points to output pixels, then to the canvas. On a dense display with a
  // 540-wide window and a 1080-wide output, x = 270 becomes 540 first. The whole-number divisions
  // match those used to fill the event.
  const auto mouse = lb.toCanvas(double(ww / 2) * lb.outputWidth / ww, double(wh / 4) * lb.outputHeight / wh);
  EXPECT_EQ(pointers_[0].action, PointerAction::Down);
  EXPECT_NEAR(pointers_[0].x, mouse.x, 1);
  EXPECT_NEAR(pointers_[0].y, mouse.y, 1);
  EXPECT_EQ(pointers_[1].action, PointerAction::Up);
  EXPECT_NEAR(pointers_[1].x, lb.fromNormalised(0.25, 0.75).x, 1e-6);
  EXPECT_NEAR(pointers_[1].y, lb.fromNormalised(0.25, 0.75).y, 1e-6);
  // The ids must differ, or a finger lifted elsewhere could pass for the release of the mouse
  // button.
  EXPECT_NE(pointers_[1].finger, pointers_[0].finger);
}

// The stand-in banner is placed once, as the game places it, and then follows every
// resize: it must stay in the band below the canvas, off the bottom bar's buttons.
TEST_F(WindowEventsTest, BannerStaysBelowTheCanvasAtEverySizeAndTheRadioTakesItsClicks) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
  // The advertisements ask for the display size through a function, so each question is answered
  // with the window's present size. A stored size would be stale after the first resize.
  DesktopAds ads(kFont, [this] { return window_->displaySize(); });
  // The canvas keeps functions that refer to the local ads object, so no frame may be drawn on
  // this window once ads is gone.
  window_->canvas().setOverlay([&ads](SDL_Renderer* r, int w, int h) { ads.draw(r, w, h); },
                               [&ads](int w, int h) {
                                 return SdlCanvas::OverlayState{ads.look(), ads.drawnArea(w, h)};
                               });
  auto* banner = ads.services().banner;
  // The size event is made by hand because nothing pumps SDL's queue in this test; handling it is
  // what tells the window its output has changed.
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
  // Centred and flush with the bottom edge, in the units displaySize gives. The call is not
  // repeated in the loop: keeping the place through each resize is the advertisements' work.
  banner->moveBanner((first.width - banner->bannerWidth()) * 0.5, first.height - banner->bannerHeight());

  // A wide window, two tall ones of different proportions, and the starting size again, to show
  // that the banner returns to its place after the others.
  const struct { int w, h; } sizes[] = {{900, 600}, {600, 1000}, {250, 400}, {540, 1110}};
  for (const auto& size : sizes) {
    resize(size.w, size.h);
    window_->canvas().beginFrame(0, 0);
    window_->canvas().endFrame();
    const auto lb = window_->letterbox();
    const auto b = ads.bannerRect(lb.outputWidth, lb.outputHeight);
    const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
    // The proportions are compared by cross-multiplying, which needs no rounding: an output of
    // 1800 x 1200 for a 900 x 600 window gives 1080000 on both sides. If this failed, the checks
    // below would measure an old layout, so the test stops here.
    ASSERT_EQ(lb.outputWidth * size.h, lb.outputHeight * size.w) << at;  // the output followed the window
    // The right-hand side is the canvas's lower edge in output pixels: 75 + 960 = 1035 at 540 x
    // 1110.
    EXPECT_GE(b.y, lb.offsetY + kCanvasHeight * lb.scale) << at;
    EXPECT_LE(b.y + b.h, lb.outputHeight + 0.01) << at;
    EXPECT_GE(b.x, 0) << at;
    EXPECT_LE(b.x + b.w, lb.outputWidth + 0.01) << at;

    // The lowest part of the radio button (its box reaches down to 940).
    pointers_.clear();
    // The way back from canvas to output: at 540 x 1110 the point (70, 935) lies at (70, 1010),
    // still 25 above the canvas's lower edge.
    const double ox = lb.offsetX + 70 * lb.scale, oy = lb.offsetY + 935 * lb.scale;
    // False means the advertisements leave the press to the game. They are asked in output pixels,
    // while the mouse event below needs window points.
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
    // The tolerance grows as the picture shrinks, because a pixel lost to rounding is worth more
    // of the canvas: at 250 x 400 the scale is about 0.36, and 2 output pixels are about 5.5 on
    // the canvas.
    EXPECT_NEAR(pointers_[0].x, 70, 2 / lb.scale) << at;
    EXPECT_NEAR(pointers_[0].y, 935, 2 / lb.scale) << at;
  }
}

TEST_F(WindowEventsTest, BackAndEnterKeysAndOneNoticePerTripToTheBackground) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Two of these keys mean back and two mean enter. Space belongs to neither and must leave both
  // counts alone.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
    key.key.keysym.sym = k;
    window_->handleEvent(key, events_);
  }
  key.key.repeat = 1;  // a held key is one press
  // Repeats of keys that counted a moment ago; the totals below stay at two each only if the
  // repeat flag is looked at.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_RETURN}) {
    key.key.keysym.sym = k;
    window_->handleEvent(key, events_);
  }
  EXPECT_EQ(backs_, 2);
  EXPECT_EQ(enters_, 2);

  // One trip to the background can be announced twice, by the window and by the app. The second
  // notice must be swallowed in both directions, so the window has to remember which state it last
  // told.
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

// ---------------------------------------------------------------------------------------

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_.addSprite(halves(dir_.path()));
    assets_.addFont({"font0", kFont, 30, {}});
    // A skip in SetUp also keeps the test body from running, so no test meets the empty canvas_.
    if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
    canvas_ = std::make_unique<OffscreenCanvas>(assets_);
  }

  // The frame as written to a PNG and read back.
  SurfacePtr shot() {
    const auto file = dir_.path() / "shot.png";
    // EXPECT is used in here because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(canvas_->savePng(file.string()));
    SurfacePtr s(IMG_Load(file.c_str()));
    EXPECT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    return s;
  }

  // Declared first and so destroyed last: the folder with the pictures outlives the canvas and the
  // catalog that names them.
  TempDir dir_;
  rt::AssetCatalog assets_;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(OffscreenTest, SpriteLandsAtItsOriginMirroredAndTurnedCounterClockwise) {
  // The picture's origin is drawn at canvas (300, 300): room (402, 300) under the view.
  struct Case {
    // The middles of the halves lie 5 and 15 pixels from the origin along the picture's width.
    // Turned by 90 degrees that is straight up, to rows 295 and 285, since rows count downwards;
    // doubled, it is 10 and 30 to the right.
    const char* what;
    double xscale, angle;
    int redX, redY, blueX, blueY;  // a pixel inside each half
  } cases[] = {
      {"plain", 1, 0, 305, 300, 315, 300},
      {"mirrored", -1, 0, 295, 300, 285, 300},
      {"turned 90", 1, 90, 300, 295, 300, 285},  // counter-clockwise: the picture points up
      {"doubled", 2, 0, 310, 300, 330, 300},
  };
  for (const auto& c : cases) {
    // The view starts at room x = 102, so a sprite at room x = 402 appears at 402 - 102 = 300. A
    // view other than zero shows that the offset is taken off, and only once.
    canvas_->beginFrame(102, 0);
    rt::SpriteDraw d{"spr_halves", 0, 402, 300};
    d.xscale = c.xscale;
    // Only the width is mirrored; the height keeps a positive scale so that the picture is not
    // flipped upside down too.
    d.yscale = std::abs(c.xscale);
    d.angle = c.angle;
    canvas_->sprite(d);
    canvas_->endFrame();
    auto s = shot();
    const Rgb red = pixelAt(s.get(), c.redX, c.redY), blue = pixelAt(s.get(), c.blueX, c.blueY);
    EXPECT_GT(red.r, 200) << c.what;
    EXPECT_LT(red.b, 60) << c.what;
    EXPECT_GT(blue.b, 200) << c.what;
    EXPECT_LT(blue.r, 60) << c.what;
    // Forty rows below the origin, clear of the picture in every case, as even the doubled one
    // reaches just 10 rows down.
    const Rgb away = pixelAt(s.get(), 300, 340);
    EXPECT_LT(away.r + away.g + away.b, 30) << c.what << ": drew where it should not";
  }
}

TEST_F(OffscreenTest, SpriteAlphaAndBlendColourTintThePicture) {
  canvas_->beginFrame(0, 0);
  rt::SpriteDraw d{"spr_halves", 0, 100, 100};
  d.alpha = 0.5;
  canvas_->sprite(d);
  d.y = 200;
  d.alpha = 1;
  d.blend = {0, 0, 0};
  canvas_->sprite(d);
  canvas_->endFrame();
  auto s = shot();
  // Half of full red over black is about 128. The second picture is multiplied by a black blend
  // colour, which leaves no red at full alpha.
  EXPECT_NEAR(pixelAt(s.get(), 105, 100).r, 128, 12);
  EXPECT_LT(pixelAt(s.get(), 105, 200).r, 10);
}

// The middle of the pixels of one colour: mostly red or mostly blue.
struct Centre {
  // While summing, x and y hold totals; they become the mean only at the end. With n at 0 both
  // stay 0, so n must be checked before the position is used.
  double x = 0, y = 0;
  int n = 0;
};

Centre centreOf(SDL_Surface* s, bool red) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  Centre c;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
      const int r = int(p >> 16 & 255), b = int(p & 255);
      // Half a pixel is added because a pixel's middle lies there. The two thresholds drop pixels
      // where red and blue mix or fade into the black, which would pull the middle to one side.
      if (red ? r > 150 && b < 100 : b > 150 && r < 100) c.x += x + 0.5, c.y += y + 0.5, ++c.n;
    }
  if (c.n) c.x /= c.n, c.y /= c.n;
  return c;
}

TEST_F(OffscreenTest, ReadyTurnedPictureLandsWhereTheTurnedQuadPutsIt) {
  // Drawn at its own size, the small picture comes from rasters made turned; a hair
  // larger, it is a turned quad. Both must put each half at the same place.
  for (double angle : {30.0, 135.0, 200.0, 315.0, -60.0}) {
    Centre halves[2][2];  // [quad?][red?]
    for (int quad = 0; quad < 2; ++quad) {
      canvas_->beginFrame(102, 0);
      rt::SpriteDraw d{"spr_halves", 0, 402, 300};
      // The factor 1.0001 moves the blue half's middle by less than a hundredth of a pixel, so
      // both ways of drawing can be held to the same expected place.
      d.xscale = d.yscale = quad ? 1.0001 : 1;
      d.angle = angle;
      canvas_->sprite(d);
      canvas_->endFrame();
      auto s = shot();
      halves[quad][0] = centreOf(s.get(), false);
      halves[quad][1] = centreOf(s.get(), true);
    }
    const double rad = angle * M_PI / 180;
    for (int red = 0; red < 2; ++red) {
      // At 30 degrees red is expected near (304.3, 297.5) and blue near (313, 292.5). The sine is
      // subtracted because canvas rows grow downwards while angles grow counter-clockwise.
      const double along = red ? 5 : 15;  // the middle of each half from the origin
      for (const Centre& c : {halves[0][red], halves[1][red]}) {
        // Each half covers about 100 pixels before its mixed edges are dropped. This also rules
        // out a missing half, whose middle would be reported as (0, 0).
        ASSERT_GT(c.n, 40) << angle;
        EXPECT_NEAR(c.x, 300 + along * std::cos(rad), 1.5) << angle << (red ? " red" : " blue");
        EXPECT_NEAR(c.y, 300 - along * std::sin(rad), 1.5) << angle << (red ? " red" : " blue");
      }
      // The quad's own sampling may sit a pixel off to one side.
      EXPECT_NEAR(halves[0][red].x, halves[1][red].x, 1.5) << angle;
      EXPECT_NEAR(halves[0][red].y, halves[1][red].y, 1.5) << angle;
    }
  }
}

// SDL's software triangles overflow on a large turned picture (the fever's 900-pixel
// light), and crashed there; the canvas splits such a quad.
TEST_F(OffscreenTest, ALargeTurnedPictureIsDrawnWholeAndWhereItBelongs) {
  const auto file = dir_.path() / "spr_big" / "0.svg";
  writeFile(file,
            "<svg xmlns='http://www.w3.org/2000/svg' width='900' height='900'>"
            "<rect x='0' y='0' width='450' height='900' fill='#ff0000'/>"
            "<rect x='450' y='0' width='450' height='900' fill='#0000ff'/></svg>");
  rt::SpriteInfo big;
  big.name = "spr_big";
  big.width = big.height = 900;
  big.originX = big.originY = 450;
  big.framePaths = {file};
  assets_.addSprite(big);
  // The canvas is built anew once the large picture is in the catalog, replacing the one made by
  // SetUp.
  canvas_ = std::make_unique<OffscreenCanvas>(assets_);
  for (const double scale : {0.9, 1.0, 2.0})
    for (const double angle : {30.0, 90.0, 200.0}) {
      canvas_->beginFrame(102, 0);
      // Room x = 372 less the view's 102 puts the picture's middle at (270, 480), the middle of
      // the canvas. At scale 2 it is 1800 pixels wide and runs off all four sides.
      rt::SpriteDraw d{"spr_big", 0, 372, 480};
      d.xscale = d.yscale = scale;
      d.angle = angle;
      // Half alpha shows up pieces that overlap: a pixel drawn once has about 128, one drawn twice
      // about 191, well outside the tolerance of 12.
      d.alpha = 0.5;
      canvas_->sprite(d);
      canvas_->endFrame();
      auto s = shot();
      // 150 pixels from the middle along the picture's turned width: red behind, blue ahead.
      const double rad = angle * M_PI / 180, dx = 150 * std::cos(rad), dy = -150 * std::sin(rad);
      // At 90 degrees dx is about 0 and dy is -150, so blue is looked for near row 330 and red
      // near row 630. Even at scale 0.9 each half reaches 405 pixels from the middle, so both
      // probes fall inside.
      const Rgb red = pixelAt(s.get(), int(270 - dx), int(480 - dy)),
                blue = pixelAt(s.get(), int(270 + dx), int(480 + dy));
      EXPECT_NEAR(red.r, 128, 12) << scale << " " << angle;
      EXPECT_LT(red.b, 20) << scale << " " << angle;
      EXPECT_NEAR(blue.b, 128, 12) << scale << " " << angle;
      EXPECT_LT(blue.r, 20) << scale << " " << angle;
    }
}

TEST_F(OffscreenTest, OpaqueBackdropIsBlendedWhenFadedAndBlackShowsWhereItIsNot) {
  const auto file = dir_.path() / "spr_wall" / "0.svg";
  writeFile(file,
            "<svg xmlns='http://www.w3.org/2000/svg' width='540' height='960' viewBox='0 0 54 96'>"
            "<rect x='0' y='0' width='54' height='96' fill='#ff0000'/></svg>");
  rt::SpriteInfo wall;
  wall.name = "spr_wall";
  wall.width = 540;
  wall.height = 960;
  wall.framePaths = {file};
  assets_.addSprite(wall);
  OffscreenCanvas canvas(assets_);
  // In this order: each frame follows one that left the canvas all red.
  struct Case {
    // Half alpha gives 255 * 0.5, about 128, and a tint of 128 scales red to the same value. Moved
    // 100 to the right, the wall leaves column 50 bare, and any red there would be left over from
    // the frame before.
    const char* what;
    double x, alpha;
    rt::Color blend;
    int probeX, red;
  } cases[] = {
      {"covering", 0, 1, rt::kWhite, 270, 255}, {"faded", 0, 0.5, rt::kWhite, 270, 128},
      {"covering", 0, 1, rt::kWhite, 270, 255}, {"tinted", 0, 1, {128, 255, 255}, 270, 128},
      {"covering", 0, 1, rt::kWhite, 270, 255}, {"moved aside", 100, 1, rt::kWhite, 50, 0},
  };
  for (const auto& c : cases) {
    canvas.beginFrame(0, 0);
    rt::SpriteDraw d{"spr_wall", 0, c.x, 0};
    d.alpha = c.alpha;
    d.blend = c.blend;
    canvas.sprite(d);
    canvas.endFrame();
    const auto png = dir_.path() / "wall.png";
    ASSERT_TRUE(canvas.savePng(png.string()));
    SurfacePtr s(IMG_Load(png.c_str()));
    ASSERT_TRUE(s);
    // The tolerance is narrow so that a backdrop copied without its alpha or tint, which would
    // show 255, is told from a blended one.
    EXPECT_NEAR(pixelAt(s.get(), c.probeX, 480).r, c.red, 3) << c.what;
  }
}

TEST_F(OffscreenTest, TextHashBreaksLinesAndAlignsTheBlock) {
  auto inkFor = [&](const std::string& text, rt::HAlign h, rt::VAlign v) {
    canvas_->beginFrame(0, 0);
    // The position is an anchor: the alignments decide which edge, or the middle, of the whole
    // text block sits on (270, 480).
    rt::TextDraw t{text, "font0", 270, 480, h, v};
    canvas_->text(t);
    canvas_->endFrame();
    auto s = shot();
    return inkOf(s.get());
  };
  const Ink one = inkFor("Hg", rt::HAlign::Left, rt::VAlign::Top);
  const Ink two = inkFor("Hg#Hg", rt::HAlign::Left, rt::VAlign::Top);
  // Right stays at -1 when no text was drawn at all, and the comparisons below would then mean
  // nothing.
  ASSERT_GE(one.right, 0);
  EXPECT_GE(one.left, 270);
  EXPECT_GE(one.top, 480);
  EXPECT_EQ(two.top, one.top);
  EXPECT_GT(two.bottom - one.bottom, 20) << "the second line must sit under the first";
  // Both lines hold the same letters, so the block is no wider than the single line unless the
  // hash itself is drawn.
  EXPECT_NEAR(two.right, one.right, 2) << "'#' must not be drawn";

  const Ink right = inkFor("Hg", rt::HAlign::Right, rt::VAlign::Bottom);
  EXPECT_LE(right.right, 270);
  // The lower bound makes sure the text ends close to the anchor, and is not merely somewhere to
  // its left.
  EXPECT_GT(right.right, 260);
  EXPECT_LE(right.bottom, 480);
  const Ink centred = inkFor("Hg#Hg", rt::HAlign::Center, rt::VAlign::Middle);
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 270, 3);
  // More slack than across, because the ink of these letters does not fill the height of a line
  // evenly.
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 480, 6);
}

TEST(TextCache, CharactersTheFaceLacksComeFromItsFallback) {
  const fs::path face = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
  const fs::path other = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
  if (!fs::exists(face) || !fs::exists(other)) GTEST_SKIP() << "fonts-nanum is not installed";
  // The order of these locals matters: they are destroyed from the last to the first, so the cache
  // goes before its renderer, the fonts before the library, and the renderer before the surface it
  // draws on.
  TtfLibrary ttf;
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(pixels.get()));
  FontPtr f(TTF_OpenFont(face.c_str(), 30)), fallback(TTF_OpenFont(other.c_str(), 30));
  ASSERT_TRUE(renderer && f && fallback);
  // The premise of the test: if the face had this letter, the line would never need the fallback
  // and the width check would prove nothing.
  ASSERT_FALSE(TTF_GlyphIsProvided32(f.get(), 0xE9)) << "the face lacks the accented e";
  const auto width = [](TTF_Font* font, const char* text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text, &w, &h);
    return w;
  };
  TextCache cache(renderer.get());
  // "a" from the face, "é" from the fallback, side by side on one line.
  const auto line = cache.get(f.get(), 0, "a\u00e9a", fallback.get());
  ASSERT_NE(line.texture, nullptr);
  // The expected width is the sum of the three pieces, each measured by SDL_ttf in the font that
  // should draw it. Two pixels are allowed for rounding where the pieces meet.
  EXPECT_NEAR(line.width, 2 * width(f.get(), "a") + width(fallback.get(), "\u00e9"), 2);
  EXPECT_GE(line.height, TTF_FontHeight(f.get()));
  // A line the face covers is drawn by the face alone, as before.
  EXPECT_NEAR(cache.get(f.get(), 0, "Paris", fallback.get()).width, width(f.get(), "Paris"), 1);
}

TEST_F(OffscreenTest, PreloadNamesAPictureThatDoesNotLoad) {
  // The good picture loads first without complaint, so the failure below can be put down to the
  // broken one.
  EXPECT_NO_THROW(canvas_->preload());
  auto broken = halves(dir_.path());
  broken.name = "spr_broken";
  broken.framePaths = {dir_.path() / "spr_broken" / "0.svg"};
  // The file is there but cannot be read as a picture, so this tests the loading and not a missing
  // path. The path in the message is what lets someone find the bad file.
  writeFile(broken.framePaths[0], "this is not a picture");
  assets_.addSprite(broken);
  OffscreenCanvas withBroken(assets_);
  try {
    withBroken.preload();
    FAIL() << "a broken picture must stop the preload";
  } catch (const rt::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find(broken.framePaths[0].string()), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------------------

class AudioFallbackTest : public ::testing::TestWithParam<SdlAudio::Output> {
 protected:
  void SetUp() override {
    // Written before any test builds its SdlAudio, since construction already looks for each
    // sound's file.
    writeWav(dir_.path() / "e_tap.wav", 0.25);
    assets_.addSound("e_tap", dir_.path() / "e_tap.wav");
  }
  TempDir dir_;
  rt::AssetCatalog assets_;
};

TEST_P(AudioFallbackTest, IsPlayingFollowsPlayStopAndTheSoundsLength) {
  SdlAudio audio(assets_, GetParam());
  // Enum order is what is compared: falling back to a later output is allowed, and moving to an
  // earlier one is not.
  EXPECT_GE(audio.output(), GetParam());
  EXPECT_FALSE(audio.isPlaying("e_tap"));
  audio.play("e_tap", false);
  EXPECT_TRUE(audio.isPlaying("e_tap"));
  audio.stop("e_tap");
  EXPECT_FALSE(audio.isPlaying("e_tap"));

  audio.play("e_tap", false);
  // More than three times the sound's length, which leaves room for a slow machine or a late
  // mixer.
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_FALSE(audio.isPlaying("e_tap")) << "a quarter-second sound ended long ago";

  audio.play("e_tap", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(audio.isPlaying("e_tap")) << "a loop plays on";
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying("e_tap"));
  EXPECT_FALSE(audio.isPlaying("no_such_sound"));
}

TEST_P(AudioFallbackTest, MusicAlreadyPlayingAddsNoVoiceWhileEffectsOverlap) {
  SdlAudio audio(assets_, GetParam());
  audio.play("e_tap", true);
  audio.play("e_tap", true);
  // Silent opens no mixer, so Mix_Playing is asked only when the object really mixes. The
  // isPlaying checks hold either way.
  const bool mixing = audio.output() != SdlAudio::Output::Silent;
  if (mixing) {
    EXPECT_EQ(Mix_Playing(-1), 1) << "one voice for the music";
  }
  // If the second play had taken a channel of its own, a stop that ended just one would leave the
  // sound running.
  audio.stop("e_tap");
  EXPECT_FALSE(audio.isPlaying("e_tap")) << "one stop silences it";
  audio.play("e_tap", false);
  audio.play("e_tap", false);
  if (mixing) {
    EXPECT_EQ(Mix_Playing(-1), 2) << "an effect overlaps itself";
  }
  audio.stopAll();
}

TEST_P(AudioFallbackTest, MusicIsOneStreamAndStartingThePlayingPieceAddsNoVoice) {
  // The pieces last longer than the whole test takes, so a piece that falls silent was stopped or
  // replaced and did not just end.
  writeWav(dir_.path() / "bgm00.wav", 3);
  writeWav(dir_.path() / "bgm01.wav", 3);
  assets_.addSound("bgm00", dir_.path() / "bgm00.wav");
  assets_.addSound("bgm01", dir_.path() / "bgm01.wav");
  SdlAudio audio(assets_, GetParam());
  audio.play("bgm00", true);
  audio.play("bgm00", true);
  EXPECT_TRUE(audio.isPlaying("bgm00"));
  audio.stop("bgm00");
  EXPECT_FALSE(audio.isPlaying("bgm00")) << "one stop ends it: there was one voice";
  audio.play("bgm00", true);
  audio.play("bgm01", false);
  EXPECT_FALSE(audio.isPlaying("bgm00")) << "another piece takes the stream";
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.stop("bgm00");  // not on the stream: leaves bgm01 alone
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.play("e_tap", false);
  EXPECT_TRUE(audio.isPlaying("e_tap")) << "effects play beside the music";
  EXPECT_TRUE(audio.isPlaying("bgm01"));
}

// Each test above runs once per output, and the last argument names the runs, so a failure shows
// which output it came from.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioFallbackTest,
                         ::testing::Values(SdlAudio::Output::Dummy, SdlAudio::Output::Silent),
                         [](const auto& info) { return info.param == SdlAudio::Output::Dummy ? "Dummy" : "Silent"; });

// The web build's long sounds: decoded at their first play or ahead of it, never all at
// start-up; one that does not decode stays silent instead of stopping the game.
TEST(SdlAudio, OggSoundsAreDecodedWhenFirstNeeded) {
  TempDir dir;
  writeFile(dir.path() / "broken.ogg", "OggS but nothing after");
  rt::AssetCatalog assets;
  assets.addSound("bgm00", std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "tone.ogg");
  assets.addSound("bgm01", std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "tone.ogg");
  assets.addSound("e_broken", dir.path() / "broken.ogg");
  SdlAudio audio(assets, SdlAudio::Output::Dummy);
  // The rest is about decoding for the dummy device, so a fallback to Silent ends the test here.
  ASSERT_EQ(audio.output(), SdlAudio::Output::Dummy);
  EXPECT_FALSE(audio.isPlaying("bgm00"));
  audio.play("bgm00", true);  // decoded here
  EXPECT_TRUE(audio.isPlaying("bgm00"));
  // The first play has already dealt with bgm00; this call takes the remaining ones, broken file
  // included, and says that no work is left.
  EXPECT_FALSE(audio.decodeSome(10)) << "the rest decoded ahead of their play";
  EXPECT_FALSE(audio.decodeSome(10));
  audio.play("bgm01", false);
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.play("e_broken", false);
  EXPECT_FALSE(audio.isPlaying("e_broken"));
  audio.stopAll();
}

TEST(SdlAudio, LengthComesFromTheHeaderAndANonWavIsNamed) {
  TempDir dir;
  writeWav(dir.path() / "a.wav", 0.5);
  // The data size over the byte rate: 22050 / 44100 = 0.5 s.
  EXPECT_NEAR(wavSeconds(dir.path() / "a.wav"), 0.5, 0.001);
  writeFile(dir.path() / "b.wav", "RIFF....WAVEjunk");
  // One file is damaged and the other is absent. Any exception other than an AssetError leaves the
  // loop and fails the test as well.
  for (const char* f : {"b.wav", "none.wav"}) {
    try {
      wavSeconds(dir.path() / f);
      FAIL() << f;
    } catch (const rt::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
    }
  }
}

TEST(SdlAudio, MissingSoundFileIsNamed) {
  rt::AssetCatalog assets;
  assets.addSound("e_gone", "/nonexistent/e_gone.wav");
  // The error comes out of the constructor, before any play, and must be the same with the silent
  // output.
  for (auto out : {SdlAudio::Output::Dummy, SdlAudio::Output::Silent}) {
    try {
      SdlAudio audio(assets, out);
      FAIL() << "a missing sound must stop start-up";
    } catch (const rt::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("/nonexistent/e_gone.wav"), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------------------

class DesktopAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
    canvas_ = std::make_unique<OffscreenCanvas>(assets_);
    // The overlay is given the canvas's output size on each draw, so the card and the banner are
    // laid out for 540 x 960, the size the tap helpers use too.
    canvas_->setOverlay([this](SDL_Renderer* r, int w, int h) { ads_.draw(r, w, h); },
                        [this](int w, int h) {
                          return SdlCanvas::OverlayState{ads_.look(), ads_.drawnArea(w, h)};
                        });
    s_ = ads_.services();
    // Set up as the game does on Android.
    s_.primary->setup("app", "zone", "");
    // The answer is dropped: nothing has loaded at this point, as the test of the videos checks.
    s_.primary->videoAvailable("zone");
    s_.secondary->setup("game");
    s_.secondary->setTestMode(false);
    s_.interstitial->setup("inter");
    s_.interstitial->load();
  }
  void drawFrame() {
    canvas_->beginFrame(0, 0);
    canvas_->endFrame();
  }
  // A tap on the card's close button, wherever the card put it.
  void tapClose() {
    // The place is asked for at each tap, so the tests do not depend on the card's layout. A press
    // and a release are both sent, as a real tap would.
    const auto x = ads_.closeButton(540, 960);
    ads_.handlePointer(PointerAction::Down, int(x.x), int(x.y));
    ads_.handlePointer(PointerAction::Up, int(x.x), int(x.y));
  }

  rt::AssetCatalog assets_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  // Declared before ads_, whose callback writes to it, so the list is there for as long as the
  // advertisements are.
  std::vector<std::string> notices_;
  DesktopAds ads_{kFont,
                  [] {
                    return rt::DisplaySize{540, 960};
                  },
                  [this](rt::Notice n) { notices_.push_back(n.type); }};
  rt::AdServices s_;
};

TEST_F(DesktopAdsTest, PresentsItselfAsAPlatformWhoseServicesAreSetUp) {
  EXPECT_EQ(s_.platform, rt::Platform::Android);
  EXPECT_TRUE(s_.banner && s_.primary && s_.secondary && s_.interstitial);
}

TEST_F(DesktopAdsTest, VideosBecomeAvailableAfterLoadingAndAfterEachShow) {
  EXPECT_FALSE(s_.primary->videoAvailable("zone"));
  EXPECT_EQ(s_.secondary->canShow(), 0);
  // Time passes only through update, so loading and watching take no real waiting. The extra tenth
  // steps safely past the limit.
  ads_.update(DesktopAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(s_.primary->videoAvailable("zone"));
  EXPECT_FALSE(s_.primary->videoAvailable("another zone"));
  EXPECT_EQ(s_.secondary->canShow(), 1);

  s_.primary->showVideo("zone");
  EXPECT_TRUE(ads_.covering());
  // The secondary video had loaded a moment ago, so it is the open card that holds it back.
  EXPECT_EQ(s_.secondary->canShow(), 0) << "one card at a time";
  drawFrame();
  tapClose();
  EXPECT_FALSE(ads_.covering());
  EXPECT_FALSE(s_.primary->videoAvailable("zone")) << "the next video is still loading";
  ads_.update(DesktopAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(s_.primary->videoAvailable("zone"));
}

TEST_F(DesktopAdsTest, OnlyASecondaryVideoWatchedToItsEndSendsTheNotice) {
  struct Case {
    bool secondary;
    double watchSeconds;
    // The number must match exactly: 0 catches a notice sent for an early close or for the primary
    // video, and 1 catches one sent twice.
    std::size_t notices;
  } cases[] = {
      {true, DesktopAds::kVideoSeconds + 0.1, 1},
      {true, DesktopAds::kVideoSeconds - 1, 0},  // closed early
      {false, DesktopAds::kVideoSeconds + 0.1, 0},
  };
  for (const auto& c : cases) {
    notices_.clear();
    // Each pass uses up a video, so the next one has to be given time to load before it can be
    // shown.
    ads_.update(DesktopAds::kLoadSeconds + 0.1);
    c.secondary ? s_.secondary->show() : s_.primary->showVideo("zone");
    ASSERT_TRUE(ads_.covering());
    drawFrame();
    // The watching is split over two updates, so the seconds have to be added up; a test of the
    // single step's length alone would never reach the end.
    ads_.update(c.watchSeconds / 2);
    ads_.update(c.watchSeconds / 2);
    EXPECT_TRUE(ads_.handlePointer(PointerAction::Down, 270, 480)) << "the card takes every tap";
    ads_.handlePointer(PointerAction::Up, 270, 480);
    EXPECT_TRUE(ads_.covering()) << "only the close button closes";
    tapClose();
    EXPECT_FALSE(ads_.covering());
    // Extra time after the card has closed, so that a late or repeated notice would be in the list
    // before it is counted.
    ads_.update(10);
    ASSERT_EQ(notices_.size(), c.notices) << "secondary " << c.secondary << " watched " << c.watchSeconds;
    if (c.notices) {
      EXPECT_EQ(notices_[0], rt::kSecondaryVideoCompleted);
    }
  }
}

TEST_F(DesktopAdsTest, InterstitialIsReadyOnceLoadedAndUsedUpByShowing) {
  // A separate object on which setup is not called: in it a load alone must not make the
  // interstitial ready.
  DesktopAds fresh(kFont, [] { return rt::DisplaySize{540, 960}; });
  auto never = fresh.services().interstitial;
  never->load();
  EXPECT_NE(never->status(), "Ready") << "never set up, as on iOS";

  // Ready straight after the load in SetUp, with no update in between, unlike the videos, which
  // need their loading time.
  EXPECT_EQ(s_.interstitial->status(), "Ready");
  s_.interstitial->show();
  EXPECT_TRUE(ads_.covering());
  EXPECT_NE(s_.interstitial->status(), "Ready");
  drawFrame();
  tapClose();
  EXPECT_FALSE(ads_.covering());
  // A used interstitial does not renew itself here; the caller has to load it again before the
  // next show.
  s_.interstitial->load();
  EXPECT_EQ(s_.interstitial->status(), "Ready");
}

TEST_F(DesktopAdsTest, BannerSitsWhereItWasMovedAndTakesItsTaps) {
  s_.banner->setup("banner");
  s_.banner->addBanner("banner", 1);
  const double w = s_.banner->bannerWidth(), h = s_.banner->bannerHeight();
  // With a width of 0 the placement below would still look centred, and the checks would pass for
  // a banner that is not there.
  ASSERT_GT(w, 0);
  s_.banner->moveBanner((540 - w) * 0.5, 960 - h);
  drawFrame();
  const auto r = ads_.bannerRect(540, 960);
  // Whatever the banner's width, the formula above puts its middle at 540 / 2 = 270 and its lower
  // edge on row 960.
  EXPECT_NEAR(r.x + r.w / 2, 270, 1);
  EXPECT_NEAR(r.y + r.h, 960, 1);
  // Row 955 lies just inside the strip and the press is taken. Row 480 is far above it and is left
  // to the game, which shows that a banner does not cover the screen as a card does.
  EXPECT_TRUE(ads_.handlePointer(PointerAction::Down, 270, 955));
  EXPECT_FALSE(ads_.handlePointer(PointerAction::Down, 270, 480));
  // The strip is drawn there, over the game (sampled clear of its writing).
  const Rgb strip = pixelAt(canvas_->surface(), int(r.x + r.w - 4), int(r.y + r.h / 2));
  // Of at most 765, so the strip must be nearly white; the frame holds nothing else, and a missing
  // strip would leave black here.
  EXPECT_GT(strip.r + strip.g + strip.b, 600);
}

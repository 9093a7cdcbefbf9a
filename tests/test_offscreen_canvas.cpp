// The offscreen canvas: what it puts where, pictures placed, mirrored, turned and tinted,
// text broken and aligned, and a picture that does not load named.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace testing_support;

namespace {

// A one-frame picture drawn from SVG text, written under dir.
rt::SpriteInfo svgPicture(const fs::path& dir, const std::string& name, int width, int height, const std::string& svg) {
  const auto file = dir / name / "0.svg";
  writeFile(file, svg);
  rt::SpriteInfo s;
  s.name = name;
  s.width = width;
  s.height = height;
  s.framePaths = {file};
  return s;
}

// A 20 x 10 picture, red on its left half and blue on its right, origin at its left middle.
rt::SpriteInfo halves(const fs::path& dir) {
  auto s = svgPicture(dir, "spr_halves", 20, 10,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                      "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
                      "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>");
  s.originY = 5;
  return s;
}

// The rows and columns holding anything lighter than the black canvas.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink inkOf(SDL_Surface* s) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  Ink ink;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
      if ((p >> 8 & 255) > 128) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    }
  return ink;
}

}  // namespace

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_.addSprite(halves(dir_.path()));
    assets_.addFont({"font0", kFont, 30, {}});
    if (!fs::exists(kFont)) GTEST_SKIP() << "fonts-nanum is not installed";
    canvas_ = std::make_unique<OffscreenCanvas>(assets_);
  }

  // The frame as written to a PNG and read back.
  SurfacePtr shot() {
    const auto file = dir_.path() / "shot.png";
    EXPECT_TRUE(canvas_->savePng(file.string()));
    SurfacePtr s(IMG_Load(file.c_str()));
    EXPECT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    return s;
  }

  TempDir dir_;
  rt::AssetCatalog assets_;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(OffscreenTest, SpriteLandsAtItsOriginMirroredAndTurnedCounterClockwise) {
  // The picture's origin is drawn at canvas (300, 300): room (402, 300) under the view.
  struct Case {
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
    canvas_->beginFrame(102, 0);
    rt::SpriteDraw d{"spr_halves", 0, 402, 300};
    d.xscale = c.xscale;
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
  EXPECT_NEAR(pixelAt(s.get(), 105, 100).r, 128, 12);
  EXPECT_LT(pixelAt(s.get(), 105, 200).r, 10);
}

// The middle of the pixels of one colour: mostly red or mostly blue.
struct Centre {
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
      const double along = red ? 5 : 15;  // the middle of each half from the origin
      for (const Centre& c : {halves[0][red], halves[1][red]}) {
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
  auto big = svgPicture(dir_.path(), "spr_big", 900, 900,
                        "<svg xmlns='http://www.w3.org/2000/svg' width='900' height='900'>"
                        "<rect x='0' y='0' width='450' height='900' fill='#ff0000'/>"
                        "<rect x='450' y='0' width='450' height='900' fill='#0000ff'/></svg>");
  big.originX = big.originY = 450;
  assets_.addSprite(big);
  canvas_ = std::make_unique<OffscreenCanvas>(assets_);
  for (const double scale : {0.9, 1.0, 2.0})
    for (const double angle : {30.0, 90.0, 200.0}) {
      canvas_->beginFrame(102, 0);
      rt::SpriteDraw d{"spr_big", 0, 372, 480};
      d.xscale = d.yscale = scale;
      d.angle = angle;
      d.alpha = 0.5;
      canvas_->sprite(d);
      canvas_->endFrame();
      auto s = shot();
      // 150 pixels from the middle along the picture's turned width: red behind, blue ahead.
      const double rad = angle * M_PI / 180, dx = 150 * std::cos(rad), dy = -150 * std::sin(rad);
      const Rgb red = pixelAt(s.get(), int(270 - dx), int(480 - dy)),
                blue = pixelAt(s.get(), int(270 + dx), int(480 + dy));
      EXPECT_NEAR(red.r, 128, 12) << scale << " " << angle;
      EXPECT_LT(red.b, 20) << scale << " " << angle;
      EXPECT_NEAR(blue.b, 128, 12) << scale << " " << angle;
      EXPECT_LT(blue.r, 20) << scale << " " << angle;
    }
}

TEST_F(OffscreenTest, OpaqueBackdropIsBlendedWhenFadedAndBlackShowsWhereItIsNot) {
  const auto wall = svgPicture(dir_.path(), "spr_wall", 540, 960,
                               "<svg xmlns='http://www.w3.org/2000/svg' width='540' height='960' viewBox='0 0 54 96'>"
                               "<rect x='0' y='0' width='54' height='96' fill='#ff0000'/></svg>");
  assets_.addSprite(wall);
  OffscreenCanvas canvas(assets_);
  // In this order: each frame follows one that left the canvas all red.
  struct Case {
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
    EXPECT_NEAR(pixelAt(s.get(), c.probeX, 480).r, c.red, 3) << c.what;
  }
}

TEST_F(OffscreenTest, TextHashBreaksLinesAndAlignsTheBlock) {
  auto inkFor = [&](const std::string& text, rt::HAlign h, rt::VAlign v) {
    canvas_->beginFrame(0, 0);
    rt::TextDraw t{text, "font0", 270, 480, h, v};
    canvas_->text(t);
    canvas_->endFrame();
    auto s = shot();
    return inkOf(s.get());
  };
  const Ink one = inkFor("Hg", rt::HAlign::Left, rt::VAlign::Top);
  const Ink two = inkFor("Hg#Hg", rt::HAlign::Left, rt::VAlign::Top);
  ASSERT_GE(one.right, 0);
  EXPECT_GE(one.left, 270);
  EXPECT_GE(one.top, 480);
  EXPECT_EQ(two.top, one.top);
  EXPECT_GT(two.bottom - one.bottom, 20) << "the second line must sit under the first";
  EXPECT_NEAR(two.right, one.right, 2) << "'#' must not be drawn";

  const Ink right = inkFor("Hg", rt::HAlign::Right, rt::VAlign::Bottom);
  EXPECT_LE(right.right, 270);
  EXPECT_GT(right.right, 260);
  EXPECT_LE(right.bottom, 480);
  const Ink centred = inkFor("Hg#Hg", rt::HAlign::Center, rt::VAlign::Middle);
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 270, 3);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 480, 6);
}

TEST_F(OffscreenTest, PreloadNamesAPictureThatDoesNotLoad) {
  EXPECT_NO_THROW(canvas_->preload());
  auto broken = halves(dir_.path());
  broken.name = "spr_broken";
  broken.framePaths = {dir_.path() / "spr_broken" / "0.svg"};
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

/*
 * Draws what the booster panels share and words their waiting line. Each step turns the glow, and
 * drawBoard then lays the parts out around the panel's centre, with the plate last at its fixed
 * room position. A panel calls drawStatus after drawBoard, so that the line lands on the plate
 * instead of under it.
 */
#include "boosters/BoosterPanel.h"

#include <cmath>

#include "core/Drawing.h"

namespace game {
namespace {

// Where the board's parts stand, from the panel's centre.
constexpr double kTitleY = -278, kWordsY = -214, kIconsY = -54, kNoteY = 98;
constexpr double kIconX = -72, kClockX = 72, kDurationY = 54;

}  // namespace

void BoosterPanel::onStep() {
  // Wraps 359 to 0, which keeps the angle inside the range describe accepts.
  glow = std::fmod(glow + 1, 360);
}

void BoosterPanel::describe(rt::Archive& a) {
  a.flag("btnshow", btnshow);
  a.wholeField("glow", glow, 0, 359);
}

void BoosterPanel::drawBoard(rt::Canvas& canvas, const Look& look) {
  const GameState& s = state();
  drawSelf(canvas);
  auto shine = picture("spr_bingbing", 0, x, y + kIconsY);
  shine.angle = glow;
  shine.xscale = shine.yscale = 0.9;
  canvas.sprite(shine);
  canvas.text(centredText(s.ui(look.title), "font1", x, y + kTitleY));
  canvas.text(centredText(s.ui(look.words), "font6", x, y + kWordsY));
  canvas.sprite(picture("spr_menu03_04_icon0", look.icon, x + kIconX, y + kIconsY));
  canvas.sprite(picture("spr_menu03_04_icon", 0, x + kClockX, y + kIconsY - 6));
  canvas.text(centredText(look.duration, "font0", x + kClockX, y + kIconsY + kDurationY));
  canvas.text(centredText(s.ui(look.note), "font6", x, y + kNoteY));
  canvas.sprite(picture("spr_menu03_04_btn", 1, booster::kPlateX, booster::kPlateY));
}

void BoosterPanel::drawStatus(rt::Canvas& canvas, const std::string& line) const {
  canvas.text(centredText(line, "font2", booster::kPlateX, booster::kPlateY - 2, rt::kWhite));
}

std::string remainingLine(const GameState& s, double seconds, bool minutesAboveOne) {
  if (minutesAboveOne && rt::gt(seconds, 60)) {
    // Rounding to whole seconds first absorbs tiny remainders: 60.5 gives 61, and 61 / 60 then
    // rounds up to 2 minutes, while 120 stays at 2.
    const double minutes = std::ceil(rt::ceilTol(seconds) / 60);
    return s.ui(UiText::Remaining) + ": " + std::to_string(std::llround(minutes)) + s.ui(UiText::Minutes);
  }
  return s.ui(UiText::Remaining) + ": " + std::to_string(std::llround(rt::floorTol(seconds))) + s.ui(UiText::Seconds);
}

}  // namespace game

#include "boosters/BoosterPanel.h"

#include <cmath>

namespace game {
namespace {

// Where the board's parts stand, from the panel's centre.
constexpr double kTitleY = -278, kWordsY = -214, kIconsY = -54, kNoteY = 98;
constexpr double kIconX = -72, kClockX = 72, kDurationY = 54;

rt::TextDraw panelText(const std::string& text, const char* font, double x, double y) {
  rt::TextDraw t;
  t.text = text;
  t.font = font;
  t.x = x;
  t.y = y;
  t.halign = rt::HAlign::Center;
  t.valign = rt::VAlign::Middle;
  t.color = kPanelText;
  return t;
}

rt::SpriteDraw picture(const char* sprite, int image, double x, double y) {
  rt::SpriteDraw d;
  d.sprite = sprite;
  d.image = image;
  d.x = x;
  d.y = y;
  return d;
}

}  // namespace

void BoosterPanel::onStep() {
  glow = std::fmod(glow + 1, 360);
}

void BoosterPanel::describe(rt::Archive& a) {
  a.field("btnshow", btnshow);
  a.field("glow", glow);
}

void BoosterPanel::drawBoard(rt::Canvas& canvas, const Look& look) {
  const auto& words = state().systemuiname;
  drawSelf(canvas);
  auto shine = picture("spr_bingbing", 0, x, y + kIconsY);
  shine.angle = glow;
  shine.xscale = shine.yscale = 0.9;
  canvas.sprite(shine);
  canvas.text(panelText(words[look.title], "font1", x, y + kTitleY));
  canvas.text(panelText(words[look.words], "font6", x, y + kWordsY));
  canvas.sprite(picture("spr_menu03_04_icon0", look.icon, x + kIconX, y + kIconsY));
  canvas.sprite(picture("spr_menu03_04_icon", 0, x + kClockX, y + kIconsY - 6));
  canvas.text(panelText(look.duration, "font0", x + kClockX, y + kIconsY + kDurationY));
  canvas.text(panelText(words[look.note], "font6", x, y + kNoteY));
  canvas.sprite(picture("spr_menu03_04_btn", 1, booster::kPlateX, booster::kPlateY));
}

void BoosterPanel::drawStatus(rt::Canvas& canvas, const std::string& line) const {
  auto t = panelText(line, "font2", booster::kPlateX, booster::kPlateY - 2);
  t.color = rt::kWhite;
  canvas.text(t);
}

void putAwayBoosterPanel(rt::World& w, const BoosterPanelKinds& kinds) {
  gameOf(w).state.backpanonoff = 0;
  w.destroyKind(kinds.close);
  w.destroyKind(PanelBackdrop::kKind);
  w.destroyKind(kinds.panel);
  w.destroyKind(kinds.offer);
}

std::string remainingLine(const GameState& s, double amount, int unitEntry) {
  return s.systemuiname[41] + ": " + std::to_string(std::llround(amount)) + s.systemuiname[unitEntry];
}

}  // namespace game

#pragma once
// Short forms for the pictures and texts a panel draws beside its own picture.
#include <string>

#include "core/GameElement.h"

namespace game {

inline rt::SpriteDraw picture(std::string sprite, int image, double x, double y, double alpha = 1) {
  rt::SpriteDraw d;
  d.sprite = std::move(sprite);
  d.image = image;
  d.x = x;
  d.y = y;
  d.alpha = alpha;
  return d;
}

// Centred on (x, y) both ways; a panel's texts are dark brown unless told otherwise.
inline rt::TextDraw centredText(std::string text, const char* font, double x, double y, rt::Color color = kPanelText) {
  rt::TextDraw t;
  t.text = std::move(text);
  t.font = font;
  t.x = x;
  t.y = y;
  t.halign = rt::HAlign::Center;
  t.valign = rt::VAlign::Middle;
  t.color = color;
  return t;
}

// The text with a rim of another colour round it (drawn first, a little off every way), so
// a light figure reads on a bright picture and on a dimmed one alike.
inline void drawRimmedText(rt::Canvas& canvas, const rt::TextDraw& t, rt::Color rim, double width = 1.5) {
  rt::TextDraw r = t;
  r.color = rim;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      r.x = t.x + dx * width;
      r.y = t.y + dy * width;
      canvas.text(r);
    }
  canvas.text(t);
}

}  // namespace game

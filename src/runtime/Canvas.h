#pragma once
// What the game draws on. Coordinates are room coordinates; the canvas subtracts the
// view offset given to beginFrame. Implementations: the SDL window and offscreen canvas,
// the recording canvas of the tests and the simulator.
#include <string>
#include <string_view>

namespace rt {

struct Color {
  int r = 255, g = 255, b = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{255, 255, 255};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct SpriteInfo;

struct SpriteDraw {
  std::string sprite;
  int image = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0, alpha = 1;
  Color blend = kWhite;
  const SpriteInfo* info = nullptr;  // the sprite's catalogue entry, when the drawer knows it
  friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

struct TextDraw {
  std::string text;  // as the game passed it; "#" is a line break
  std::string font;
  double x = 0, y = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double xscale = 1, yscale = 1, angle = 0, alpha = 1;
  Color color = kWhite;
  friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

struct BarDraw {
  double value = 0;  // 0 to 100
  double x = 0, y = 0, w = 0, h = 0;
  Color back{60, 40, 20}, fill{255, 200, 60};
  friend bool operator==(const BarDraw&, const BarDraw&) = default;
};

// A soft round blob: the particles of smoke and rain.
struct DiscDraw {
  double x = 0, y = 0, radius = 1, alpha = 1;
  Color color = kWhite;
  friend bool operator==(const DiscDraw&, const DiscDraw&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void beginFrame(double viewX, double viewY) = 0;
  virtual void sprite(const SpriteDraw& d) = 0;
  virtual void text(const TextDraw& d) = 0;
  virtual void bar(const BarDraw& d) = 0;
  virtual void disc(const DiscDraw& d) = 0;
  virtual void endFrame() = 0;
  // False for a canvas that keeps nothing: work that only makes draws may then be skipped
  // (what a draw handler does besides drawing still runs).
  virtual bool keepsDrawing() const { return true; }
};

// The first n characters (code points) of a UTF-8 text; n < 0 keeps it all.
std::string firstCharacters(std::string_view text, int n);
// How many characters (code points) a UTF-8 text holds.
int characterCount(std::string_view text);

}  // namespace rt

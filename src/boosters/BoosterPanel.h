#pragma once
// What the radio and the drinks panel share: the board with its turning glow, title,
// words, icons and duration, and the plate that carries a status line or the offered
// button (the offer and the close button are each panel's parts).
#include <string>

#include "core/Depths.h"
#include "core/Panel.h"
#include "core/PanelBackdrop.h"

namespace game {

// Room coordinates in the main room, whose view starts at x 102.
namespace booster {
inline constexpr double kPanelX = 372, kPanelY = 480;
inline constexpr double kCloseX = 596, kCloseY = 198;
inline constexpr double kPlateX = 372, kPlateY = 702;
inline constexpr double kBackdropX = 102, kBackdropY = 0;
}  // namespace booster

class BoosterPanel : public Panel {
 public:
  void onStep() override;
  void describe(rt::Archive& a) override;

  double btnshow = 0;  // 1 once the panel has put up its button
  double glow = 0;     // the glow's angle: it turns 1 degree a frame

 protected:
  struct Look {
    UiText title, words, note;
    int icon;              // frame of spr_menu03_04_icon0
    std::string duration;  // the label under the clock
  };
  // Puts up the board: the screen dims and the close button comes up.
  template <class Close>
  void putUpBoard(const char* picture) {
    sprite = picture;
    depth = depth::kPanel;
    btnshow = 0;
    world().create<PanelBackdrop>(booster::kBackdropX, booster::kBackdropY);
    world().create<Close>(booster::kCloseX, booster::kCloseY);
  }
  void drawBoard(rt::Canvas& canvas, const Look& look);
  // A white line centred on the plate; an offered button lies over it.
  void drawStatus(rt::Canvas& canvas, const std::string& line) const;
};

// "Remaining: N" for a wait in seconds: whole seconds rounded down, or, where a wait of
// more than a minute is shown in minutes, whole minutes rounded up (61 s read 2m, 60 read
// 60s, so 1m never shows). Both round by the tolerance, as the buff's clock does.
std::string remainingLine(const GameState& s, double seconds, bool minutesAboveOne);

}  // namespace game

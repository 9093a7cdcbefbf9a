#pragma once
// Tells the player that the game could not be saved: a dark box at the top of the screen
// with two short lines in the chosen language, for a few seconds. It survives screen
// changes and is never part of a save (a save that succeeds takes it away).
#include <string>

#include "core/GameElement.h"

namespace game {

class SaveFailedNotice : public GameElement {
 public:
  static constexpr const char* kKind = "SaveFailedNotice";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kShowTimer = 0, kShowFrames = 150;
  // Canvas points. Over the purse, between the top bar's buttons and their markers and
  // above the book's tabs, the panels' title ribbons and the ending's first line: where it
  // covers no title or control on any screen it can show on.
  static constexpr double kBoxLeft = 118, kBoxTop = 4, kBoxWidth = 304, kBoxHeight = 54;
  static constexpr double kTextScale = 0.92;  // the longer English line fits the box

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw(rt::Canvas& canvas) override;
};

// Every save that failed comes here, whether it failed at once or later (a save written in
// the background posts its outcome, heard in the next frame): the reason goes to standard
// error and the player sees the notice, shown afresh for its full time.
void tellSaveFailed(rt::World& w, const std::string& reason);
// Whether the notice of a failed save is on screen, with no save tried since.
bool saveFailureShown(const rt::World& w);

}  // namespace game

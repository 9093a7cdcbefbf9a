#pragma once
// Sets up the video and interstitial advertisement services (again whenever a booster
// asks), turns a watched secondary video into two more fevers, and writes the boosters'
// first-start counters. Always present.
#include <string>

#include "core/GameElement.h"

namespace game {

class AdService : public GameElement {
 public:
  static constexpr const char* kKind = "AdService";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  // Hidden while a set-up request waits.
  static constexpr bool kMayHide = true;
  void onCreate() override;
  void onStep() override;
  void onNotice(const rt::Notice& notice) override;
  // `visible` holds the set-up request: false while a fresh set-up is wanted.
  // Asks for a fresh set-up in the next frame; several asks before it are served by one.
  void askForSetUp() { visible = false; }
  // Goes along through room changes from now on, and drops a set-up asked for and not run.
  void goAlongDroppingSetUp() {
    persistent = true;
    visible = true;
  }
  // The set-up for the running platform.
  static void setUp(rt::World& w);
  static void setUpPrimary(rt::World& w);
  // The zone of the primary video on the running platform (empty where there is none).
  static std::string primaryZone(const rt::World& w);
};

}  // namespace game

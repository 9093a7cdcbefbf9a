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
  void onCreate() override;
  void onStep() override;
  void onNotice(const rt::Notice& notice) override;
  // The set-up for the running platform; boosters ask for it by clearing `visible`.
  static void setUp(rt::World& w);
  static void setUpPrimary(rt::World& w);
  // The zone of the primary video on the running platform (empty where there is none).
  static std::string primaryZone(const rt::World& w);
};

}  // namespace game

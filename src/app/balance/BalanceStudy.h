#pragma once
// crumbeak-balance: how long the game takes. It plays the real game headless, frame by
// frame and as fast as the processor allows (every handler runs; the drawing goes to a
// canvas that keeps nothing, the save slot lives in memory, the device clock follows game
// time so the boosters' daily limits hold), with the Player's strategy, and records the
// game time of each milestone and the purse and income per tap along the way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/Player.h"

namespace balance {

struct StudyOptions {
  Strategy strategy;
  double maxHours = 5000;     // gives up if the ending has not come by then
  double sampleSeconds = 60;  // game time between two samples of purse and income
  uint64_t seed = 1;
  rt::ClockReading clockStart{1, 1, 9, 0};  // 1 January, 09:00
  // Called once in the shop's first frame, to start from a prepared shop (tests).
  std::function<void(game::GameState&)> prepare;
  // Called every progressHours of game time.
  std::function<void(double hours, const game::GameState&)> progress;
  double progressHours = 24;
};

struct Milestone {
  double seconds;    // game time since the game started
  std::string what;  // in English
  double purse, income;
};

struct Sample {
  double seconds, purse, income;
};

struct StudyResult {
  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  PlayLog play;
  long purchases = 0;
  long frames = 0;
  double wallSeconds = 0;
  std::optional<double> endingSeconds;  // when the congratulation came
  double finalIncome = 0;
  decltype(game::GameState::meunlevel) finalLevels{};
  bool allAtCap = false;
};

StudyResult runStudy(const rt::AssetCatalog& assets, const StudyOptions& options);

// The device clock after some seconds of game time from a start reading (a year of 365 days).
rt::ClockReading clockAfter(rt::ClockReading start, double seconds);

}  // namespace balance

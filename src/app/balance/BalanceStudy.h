#pragma once
// crumbeak-balance: how long the game takes. It plays the real game headless, frame by
// frame and as fast as the processor allows (every handler runs; the drawing goes to a
// canvas that keeps nothing, the save slot lives in memory, the device clock follows game
// time so the boosters' daily limits hold), with the Player's strategy, and records the
// game time of each milestone and the purse and income per tap along the way.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/Player.h"

namespace balance {

struct Progress {
  double seconds = 0;      // game time reached
  double shareBought = 0;  // of all the item levels there were to buy, 0..1
  double income = 0;       // per tap
};

struct StudyOptions {
  Strategy strategy;
  double maxHours = 5000;     // gives up if the ending has not come by then
  double sampleSeconds = 60;  // game time between two samples of purse and income
  uint64_t seed = 1;
  // Whether the radio's top-up video has an advertisement to show; without one the game
  // falls back on its interstitial.
  bool topUpVideo = true;
  rt::ClockReading clockStart{1, 1, 9, 0};  // 1 January, 09:00
  // Called once in the shop's first frame, to start from a prepared shop (tests).
  std::function<void(game::GameState&)> prepare;
  // Called every progressSeconds of game time, and once more at the end.
  std::function<void(const Progress&)> progress;
  double progressSeconds = 600;
  // When set (Ctrl-C sets it), the run ends at the next game second with what it reached.
  const std::atomic<bool>* stop = nullptr;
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
  double cpuSeconds = 0;                // processor time of the run
  std::optional<double> endingSeconds;  // when the congratulation came
  double finalIncome = 0;
  decltype(game::GameState::meunlevel) finalLevels{};
  bool allAtCap = false;
  bool stopped = false;  // ended early by StudyOptions::stop: a partial run
  double shareBought = 0;
};

StudyResult runStudy(const rt::AssetCatalog& assets, const StudyOptions& options);
// Several studies at once, at most `jobs` at a time, each on a thread of its own (the game
// library keeps no state outside its world); the results in the order of the options.
std::vector<StudyResult> runStudies(const rt::AssetCatalog& assets, const std::vector<StudyOptions>& options,
                                    unsigned jobs);

// The device clock after some seconds of game time from a start reading (a year of 365 days).
rt::ClockReading clockAfter(rt::ClockReading start, double seconds);

}  // namespace balance

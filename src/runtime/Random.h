#pragma once
// Uniform random numbers for the game: seeded from the clock at start-up, seedable for tests.
#include <cstdint>
#include <random>

namespace rt {

class Random {
 public:
  Random();  // seeded from the clock
  explicit Random(uint64_t seed) { reseed(seed); }
  void reseed(uint64_t seed) { engine_.seed(seed); }
  // Seeds from the clock, unless a fixed seed was given (tests and the simulator).
  void reseedFromClock();
  void fixSeed(uint64_t seed) {
    fixed_ = seed;
    hasFixed_ = true;
    reseed(seed);
  }
  // A whole number from 0 to n, both included.
  int wholeUpTo(int n);
  // A whole number from lo to hi, both included.
  int wholeBetween(int lo, int hi);
  // A real number in [0, x).
  double realBelow(double x);

 private:
  std::mt19937_64 engine_;
  uint64_t fixed_ = 0;
  bool hasFixed_ = false;
};

}  // namespace rt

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
  void reseedFromClock();
  // A whole number from 0 to n, both included.
  int wholeUpTo(int n);
  // A whole number from lo to hi, both included.
  int wholeBetween(int lo, int hi);
  // A real number in [0, x).
  double realBelow(double x);

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt

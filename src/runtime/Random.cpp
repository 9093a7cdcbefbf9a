/*
 * Seeds one engine and draws the game's numbers from it; once a seed is fixed, reseeding from the
 * clock restarts that same sequence instead.
 */
#include "runtime/Random.h"

#include <chrono>

namespace rt {

Random::Random() {
  reseedFromClock();
}

void Random::reseedFromClock() {
  if (hasFixed_) {
    reseed(fixed_);
    return;
  }
  reseed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random::wholeUpTo(int n) {
  return wholeBetween(0, n);
}

int Random::wholeBetween(int lo, int hi) {
  // The distribution requires lo <= hi, so a reversed range yields lo: wholeUpTo(-3) gives 0.
  if (hi < lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi);
  return d(engine_);
}

double Random::realBelow(double x) {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return d(engine_) * x;
}

}  // namespace rt

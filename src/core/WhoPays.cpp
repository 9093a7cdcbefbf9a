/*
 * Reads the cover, buff and fever flags afresh on each call and keeps nothing, so a share changes
 * as soon as a flag does.
 */
#include "core/WhoPays.h"

#include "runtime/Numbers.h"

namespace game {

// With buff at 1, covering the shop takes Buff from 2 to 0.
double tapShare(const GameState& s, Payer payer) {
  const bool covered = !rt::eq(s.backpanonoff, 0);
  switch (payer) {
    case Payer::Shop:
      return covered || !rt::eq(s.buff, 0) ? 0 : 1;
    case Payer::Buff:
      return covered ? 0 : 2;
    case Payer::Fever:
      return rt::eq(s.buff, 1) ? 4 : 2;
  }
  return 0;
}

double incomeShare(const GameState& s, Payer payer) {
  switch (payer) {
    case Payer::Shop:
      return rt::eq(s.buff, 0) ? 2 : 0;
    case Payer::Buff:
      return rt::eq(s.fever, 1) ? 0 : 4;
    case Payer::Fever:
      return rt::eq(s.buff, 1) ? 4 : 0;
  }
  return 0;
}

}  // namespace game

#pragma once
// Who pays, and how much: the one rule of the shop's income. Normally the shop itself (the
// controller) pays the income per tap for a tap and twice it every second. During the
// energy-drink buff the shop pays nothing and the buff pays twice per tap and four times
// every second. While the shop is covered (by a panel, or by the radio fever) neither of them
// pays a tap; every tap anywhere pays the fever's twice, four times while the buff runs, and
// while both run the fever pays the four times every second in the buff's place. Each payer
// asks here, and pays its share of its own income per tap on its own schedule.
#include "core/GameState.h"

namespace game {

enum class Payer { Shop, Buff, Fever };

// Times the income per tap that `payer` pays for a tap now; 0: it pays nothing for it.
double tapShare(const GameState& s, Payer payer);
// Times the income per tap that `payer` pays each second now; 0: it pays none.
double incomeShare(const GameState& s, Payer payer);

}  // namespace game

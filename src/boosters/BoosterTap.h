#pragma once
// What a booster's tap shows besides its pay: the mark with its x2 or x4 badge, the cook
// frying faster, a puff of smoke from the fryer and the fever tap sound.
#include "core/GameElement.h"
#include "screens/main/TapMark.h"

namespace game {

void showBoosterTap(GameElement& booster, double x, double y, TapMark::Variant mark);

}  // namespace game

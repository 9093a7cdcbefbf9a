/*
 * Picks the tap animation that matches the variant and, for the two boosted variants, creates a
 * separate badge 50 above the tap.
 */
#include "screens/main/TapMark.h"

#include "core/Depths.h"
#include "screens/main/MultiplierBadge.h"

namespace game {

void TapMark::onCreate() {
  // Returning here keeps a mark over the limit from creating a badge as well.
  if (goneOverLimit(kMaxCount)) return;
  static const char* const kPictures[] = {"spr_tapmark", "spr_tapmark2", "spr_tapmark4"};
  sprite = kPictures[static_cast<int>(variant)];
  image = 0;
  imageSpeed = 0.5;
  angle = 0;
  depth = depth::kTapMark;
  if (variant != Variant::Plain) world().create<MultiplierBadge>(x, y - kBadgeRise, variant == Variant::Double ? 0 : 1);
}

void TapMark::describe(rt::Archive& a) {
  int v = static_cast<int>(variant);
  // The bounds match the enum because the value also indexes the three entries of kPictures.
  a.field("variant", v, 0, 2);
  variant = static_cast<Variant>(v);
}

}  // namespace game

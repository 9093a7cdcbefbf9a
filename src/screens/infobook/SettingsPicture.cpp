/*
 * Shows image 1 of spr_paper at the depth the book keeps for inner sheets.
 */
#include "screens/infobook/SettingsPicture.h"

#include "screens/infobook/BookLayout.h"

namespace game {

void SettingsPicture::onCreate() {
  sprite = "spr_paper";
  image = 1;
  depth = book::kInnerSheetDepth;
}

}  // namespace game

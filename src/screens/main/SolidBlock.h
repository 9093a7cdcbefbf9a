#pragma once
// Collision-only scenery the flying pieces bounce off.
#include "core/GameElement.h"

namespace game {

class SolidBlock : public GameElement {
 public:
  static constexpr const char* kKind = "SolidBlock";
  static constexpr int kMaxCount = 3;  // the most a save may hold
  // Never drawn: always hidden.
  static constexpr bool kMayHide = true;
  void onCreate() override;
  // Scenery belongs to the room, not to the save: a game saved with the blocks elsewhere
  // (earlier versions had them out of reach) gets the scenery's own.
  void onRestored() override;
};

// Puts the shop's solid scenery in place, moving the blocks there are.
void placeSolidScenery(rt::World& w);

}  // namespace game

#pragma once
// The picture on the left of a category button; its button switches its frame.
#include "core/GameElement.h"

namespace game {

class CategoryIcon : public GameElement {
 public:
  static constexpr const char* kKind = "CategoryIcon";
  static constexpr int kMaxCount = 4;  // the most a save may hold
  void onCreate() override;
};

}  // namespace game

#pragma once
// Kinds whose behaviour comes with the ending scene.
// Other screens refer to them by kind name only; each moves to its own file in its screen
// folder when it is built, and until then only carries its name for the registry.
#include "core/GameElement.h"

namespace game {

// The argument is a class name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define CRUMBEAK_PLACEHOLDER(Name)              \
  class Name : public GameElement {             \
   public:                                      \
    static constexpr const char* kKind = #Name; \
  };

CRUMBEAK_PLACEHOLDER(EndingOkButton)
CRUMBEAK_PLACEHOLDER(EndingScene)

#undef CRUMBEAK_PLACEHOLDER
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace game

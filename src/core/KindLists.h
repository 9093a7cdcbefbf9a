#pragma once
// How a kind joins the game: registered for the snapshot, and named in the lists core/ is
// handed (Game) by what its own type says, so adding a kind touches its own folder and the
// registry (game/GameWorld.cpp) only.
//   - a Panel brings its parts and close button along and joins Game::panels; while one is
//     alive the shop is covered;
//   - kCoversShop: while one is alive the shop is covered (Game::coverKinds);
//   - kHoldsFlag: the GameState flag that says one is running, dropped after a restore
//     that holds none (Game::heldFlags);
//   - kEndedByPanelClose: a panel's close button ends it (Game::endedByClose).
#include <type_traits>

#include "core/Game.h"
#include "core/Panel.h"
#include "runtime/KindRegistry.h"

namespace game {

template <class T>
void registerKind(rt::KindRegistry& k, Game& g) {
  k.add<T>();
  if constexpr (std::is_base_of_v<Panel, T>) {
    T::Parts::registerKinds(k);
    k.add<typename T::CloseButton>();
    g.panels.push_back(panelKindOf<T>());
    g.coverKinds.push_back(T::kKind);
  } else if constexpr (requires { T::kCoversShop; }) {
    g.coverKinds.push_back(T::kKind);
  }
  if constexpr (requires { T::kHoldsFlag; }) g.heldFlags.push_back({T::kHoldsFlag, T::kKind});
  if constexpr (requires { T::kEndedByPanelClose; }) g.endedByClose.push_back(T::kKind);
}

}  // namespace game

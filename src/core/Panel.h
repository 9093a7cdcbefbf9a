#pragma once
// A panel over the shop: the business hub, a purchase page, the info book, a booster panel,
// the quit question. Its main kind derives from Panel and names, by type, its other parts
// (`using Parts = PanelParts<...>`) and the button Back releases (`using CloseButton`);
// registering the main kind (core/KindLists) registers them all. The base covers the shop as
// the panel is created, and putting the panel away uncovers it; closeAllPanels, the kinds
// that cover the shop and Back's search for the open panel follow from the panels
// registered, in the order they were registered.
#include <algorithm>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameElement.h"
#include "runtime/KindRegistry.h"

namespace game {

template <class... Kinds>
struct PanelParts {
  static std::vector<std::string> kinds() { return {Kinds::kKind...}; }
  static void registerKinds(rt::KindRegistry& k) { (k.add<Kinds>(), ...); }
};

class Panel : public GameElement {
 public:
  // Covers the shop, then puts the panel up (open).
  void onCreate() final;

 protected:
  // Takes the picture and depth and creates the parts, in the panel's own order.
  virtual void open() = 0;
};

template <class P>
PanelKind panelKindOf() {
  return {P::kKind, P::Parts::kinds(), P::CloseButton::kKind};
}

// Destroys, element by element (each runs its own when-destroyed behaviour), every part of
// every registered panel, the backdrops first when asked. The shop is not uncovered and no
// shared value changes: boosters, the congratulation, the shop's own figures and the
// flying pieces and marks stay.
void closeAllPanels(rt::World& w, bool withBackdrop);

// Whether the backdrop under a panel taken down stays, for the panel that takes its place.
enum class Backdrop { Goes, Stays };
// Destroys the panel's elements; the shop stays covered, for what takes the panel's place.
void takeDownPanel(rt::World& w, const PanelKind& panel, Backdrop backdrop);
// Puts the panel away: the shop is uncovered and the panel goes, with its backdrop.
void putAwayPanel(rt::World& w, const PanelKind& panel);
template <class P>
void takeDown(rt::World& w, Backdrop backdrop) {
  takeDownPanel(w, panelKindOf<P>(), backdrop);
}
template <class P>
void putAway(rt::World& w) {
  putAwayPanel(w, panelKindOf<P>());
}

// The registered panel that a close button of this kind closes (null: none).
const PanelKind* panelClosedBy(const Game& g, const std::string& closeKind);
// The close button of the open panel, for Back: one panel is open at a time (a purchase
// page takes the hub's place, the book's pages lie inside the book). Null when none is.
rt::Element* openPanelsClose(const rt::World& w);

// The shop at rest, as the bottom bar's building and the start-up reset leave it: the book
// back on its menus, every panel closed with its backdrop and, on the shop's own screen,
// the shop uncovered (a story screen holds it covered until it ends).
void freeMainScreen(rt::World& w);
// Whether any kind that covers the shop (Game::coverKinds) has a live element, as
// `countOf(kind)` counts them.
template <class CountOf>
bool coversTheShop(const Game& g, CountOf countOf) {
  return std::any_of(g.coverKinds.begin(), g.coverKinds.end(),
                     [&countOf](const std::string& kind) { return countOf(kind) > 0; });
}
// After a restore: the shop stays covered only while something alive covers it.
void uncoverUnlessCovered(rt::World& w);

}  // namespace game

/*
 * Covers the shop as a panel opens and tears panels down by kind name, through the list in
 * Game::panels. Every teardown ends in takeDownPanel, which leaves the cover flag alone; lifting
 * it is up to the callers.
 */
#include "core/Panel.h"

#include "core/PanelBackdrop.h"
#include "core/ShopCover.h"

namespace game {

void Panel::onCreate() {
  coverShop(state());
  open();
}

void closeAllPanels(rt::World& w, bool withBackdrop) {
  // Backdrops go once here, so the loop passes Stays for each panel.
  if (withBackdrop) w.destroyKind(PanelBackdrop::kKind);
  for (const PanelKind& panel : gameOf(w).panels) takeDownPanel(w, panel, Backdrop::Stays);
}

void takeDownPanel(rt::World& w, const PanelKind& panel, Backdrop backdrop) {
  if (backdrop == Backdrop::Goes) w.destroyKind(PanelBackdrop::kKind);
  w.destroyKind(panel.main);
  for (const std::string& part : panel.parts) w.destroyKind(part);
  w.destroyKind(panel.close);
}

void putAwayPanel(rt::World& w, const PanelKind& panel) {
  uncoverShop(gameOf(w).state);
  takeDownPanel(w, panel, Backdrop::Goes);
}

// The result points into Game::panels, so it holds only until a kind is registered.
const PanelKind* panelClosedBy(const Game& g, const std::string& closeKind) {
  for (const PanelKind& panel : g.panels)
    if (panel.close == closeKind) return &panel;
  return nullptr;
}

rt::Element* openPanelsClose(const rt::World& w) {
  for (const PanelKind& panel : gameOf(w).panels)
    for (rt::Element* close : w.byKind(panel.close))
      if (close->alive()) return close;
  return nullptr;
}

void freeMainScreen(rt::World& w) {
  GameState& s = gameOf(w).state;
  s.menu02tap = 1;  // the book's menus
  if (w.room().name == kMainRoom) uncoverShop(s);
  closeAllPanels(w, true);
}

// Only ever lifts the cover; it never sets it.
void uncoverUnlessCovered(rt::World& w) {
  if (!coversTheShop(gameOf(w), [&w](const std::string& kind) { return w.countKind(kind); }))
    uncoverShop(gameOf(w).state);
}

}  // namespace game

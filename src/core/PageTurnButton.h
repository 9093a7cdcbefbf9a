#pragma once
// The previous or next control of a paged list. It remembers the list's offset
// (homebutton) when it is created and, 3 frames after its release, moves it by one page
// of four, removes the paging controls and the other controls its page names, and
// sounds the page turn. The page puts up the controls the new page needs when it next
// draws itself.
#include <string>
#include <vector>

#include "core/DelayedButton.h"

namespace game {

class PageTurnButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "PageTurnButton";
  static constexpr int kMaxCount = 2;  // the most a save may hold
  static constexpr int kPageStep = 4;
  // The offset of the last page of the longest paged list (the menu catalogue's 32).
  static constexpr int kMaxOffset = 31 * kPageStep;
  enum class Turn { Previous, Next };

  // `alsoRemoves`: kinds of the page's transient controls that belong to one page only.
  explicit PageTurnButton(Turn turn = Turn::Next, std::vector<std::string> alsoRemoves = {})
      : DelayedButton(Style{}), turn(turn), alsoRemoves(std::move(alsoRemoves)) {}
  void onCreate() override;
  void describe(rt::Archive& a) override;

  Turn turn;
  std::vector<std::string> alsoRemoves;
  double recordedOffset = 0;

 protected:
  void act() override;
};

}  // namespace game

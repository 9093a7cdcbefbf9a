#pragma once
// The shop after the first launch, with the steps a player takes to run the two boosters,
// and what the panels wrote in the last frame.
#include <string>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "boosters/BuffMode.h"
#include "boosters/FeverMode.h"
#include "game/sys_global_code.h"

namespace testing_support {

class BoosterFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
  }
  // A new first launch, without the save the last one may have written.
  void freshGame() {
    game.reset();
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    boot();
    toMainRoom();
  }
  void setClock(int month, int day, int hour = 12, int minute = 0) {
    game->clock().reading = {month, day, hour, minute};
  }

  // Opens a panel from its bar button and, when asked, what lies inside it by a second
  // button (a purchase page, the settings page), waiting out each button's frames.
  void openFromBar(const char* bar, const char* inside = nullptr) {
    clickKind(bar);
    frames(3);
    if (inside) {
      clickKind(inside);
      frames(4);
    }
  }
  // Releases the bar button and waits out its 3 frames.
  void openRadio() {
    clickKind("RadioButton");
    frames(3);
  }
  // Opens the drinks panel and waits out the wait a new game starts with.
  void openDrinks() {
    clickKind("DrinkButton");
    frames(3);
    for (int i = 0; i < 200 && count("DrinkSlotButton") == 0; ++i) frames(1);
  }
  // From the open panel, its offered button, to the booster's first frame.
  void startFever() {
    ASSERT_EQ(count("RadioStartButton"), 1);
    clickKind("RadioStartButton");
    frames(3);
    ASSERT_EQ(count("FeverMode"), 1);
  }
  void startBuff() {
    ASSERT_EQ(count("DrinkSlotButton"), 1);
    clickKind("DrinkSlotButton");
    frames(3);
    ASSERT_EQ(count("BuffMode"), 1);
  }
  // Runs until the kind is gone; returns how many frames that took.
  int runUntilGone(const std::string& kind, int limit = 20000) {
    int n = 0;
    while (count(kind) > 0 && n < limit) {
      frames(1);
      ++n;
    }
    EXPECT_EQ(count(kind), 0) << kind << " still there after " << limit << " frames";
    return n;
  }

  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) out.push_back(t->text);
    return out;
  }
  bool drew(const std::string& text) {
    for (const auto& t : texts())
      if (t == text) return true;
    return false;
  }
  bool drewSprite(const std::string& sprite) {
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* s = std::get_if<rt::SpriteDraw>(&e); s && s->sprite == sprite) return true;
    return false;
  }

  // The snapshot of the first live element of a kind: its base values, timers and own values.
  nlohmann::json snapshotOf(const std::string& kind) {
    const auto snapshot = world().snapshot();
    for (const auto& e : snapshot["elements"])
      if (e["kind"] == kind) return e;
    return nullptr;
  }

  game::FeverMode* fever() { return world().first<game::FeverMode>(); }
  game::BuffMode* buff() { return world().first<game::BuffMode>(); }
  game::sys_global_code* controller() { return world().first<game::sys_global_code>(); }
};

}  // namespace testing_support

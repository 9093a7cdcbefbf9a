#pragma once
// One of the settings page's eight buttons. Its picture, label and whether it answers
// follow the settings in the game state, every frame; the page keeps nothing of its own.
#include "core/DelayedButton.h"

namespace game {

class OptionButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "OptionButton";
  static constexpr int kMaxCount = 8;  // the most a save may hold
  // In the page's order: four rows of two, left to right.
  enum class Option { Ranking, Stats, Music, SoundEffects, Korean, English, PlayIntro, PlayEnding };
  static constexpr int kOptions = 8;

  explicit OptionButton(Option option = Option::Ranking);
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  Option option;

  int frame() const;
  UiText label() const;
  double labelAlpha() const;
  // Ranking and Stats, and Play ending before the ending: nothing a press could do. They
  // carry a padlock, so they do not look like a switch that is merely off.
  bool unavailable() const;

 protected:
  bool accepts() const override;
  void act() override;

 private:
  void switchMusic();
  void switchSoundEffects();
  void chooseLanguage(double language);
  void leaveForRoom(const char* room);
};

}  // namespace game

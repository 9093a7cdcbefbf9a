#pragma once
// The interface texts by what each says: the entries of systemuiname. Outside text/ they
// are taken by these names only (TextTables::ui), never by a bare index.
namespace game {

enum class UiText {
  MenuCategory = 0,  // the four categories: hub buttons and purchase page titles
  PromotionCategory = 1,
  StaffCategory = 2,
  BranchCategory = 3,
  MenusTab = 4,  // the info book's three tabs
  FranchiseTab = 5,
  ResumeTab = 6,
  SettingsTitle = 7,
  Ranking = 8,  // the settings page's buttons, in its order
  Stats = 9,
  MusicOn = 10,  // each switch's label while on, then while off
  MusicOff = 11,
  EffectsOn = 12,
  EffectsOff = 13,
  Korean = 14,
  English = 15,
  PlayIntro = 16,
  PlayEnding = 17,
  LevelPrefix = 18,        // "#Lv.", between an item's name and its level
  ReasonForApplying = 19,  // the staff resume's three entries
  Specialty = 20,
  ReasonForLeaving = 21,
  RatingLabel = 22,
  CurrentBranch = 23,
  SelectBranch = 24,
  DrinkSlot = 25,  // the drinks panel's offered button
  RadioTitle = 26,
  DrinksTitle = 27,
  Seconds = 28,  // units put after a number
  Minutes = 29,
  RadioWords = 30,
  DrinksWords = 31,
  DrinksNote = 32,
  QuitQuestion = 33,
  QuitNo = 34,
  QuitYes = 35,
  EndingOk = 36,
  Congratulation = 37,
  EndingMonologue = 38,  // typed out one character a frame
  EndingClosingLine = 39,
  TheEnd = 40,
  Remaining = 41,  // before a remaining time
  Loading = 42,    // before the growing dots of a waiting advertisement
  RadioNote = 43,
  FeversLeft = 44,  // before the day's remaining fevers
  SeeYouTomorrow = 45,
};
inline constexpr int kUiTexts = 46;

// The text after `id` in the table: a switch's label while off follows its label while on.
constexpr UiText next(UiText id) {
  return static_cast<UiText>(static_cast<int>(id) + 1);
}

}  // namespace game

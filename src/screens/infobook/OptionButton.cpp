/*
 * Runs eight different settings buttons through one class, with the option choosing the timing,
 * picture, label and action. The settings live in the shared game state: act() changes them, and
 * frame(), label() and labelAlpha() read them afresh at each draw. accepts() turns away presses
 * that would have no effect.
 */
#include "screens/infobook/OptionButton.h"

#include "core/Drawing.h"
#include "core/NumberText.h"
#include "screens/infobook/BookLayout.h"
#include "screens/infobook/InfoBook.h"
#include "text/TextTables.h"

namespace game {
namespace {

using Option = OptionButton::Option;

DelayedButton::Style styleOf(Option o) {
  // The two room-changing buttons act on the release itself; the others 3 frames later.
  const bool atOnce = o == Option::PlayIntro || o == Option::PlayEnding;
  return {.acts = atOnce ? DelayedButton::Acts::OnRelease : DelayedButton::Acts::AfterDelay};
}

// Long English labels are drawn narrower so they keep inside the button.
constexpr int kLabelLimit = 12;
constexpr double kLabelShrink = 0.033;
// Offsets from the button's centre at scale 1: for Ranking, at (275, 368), the padlock lands at
// (353, 348).
constexpr double kLockDx = 78, kLockDy = -20;

}  // namespace

OptionButton::OptionButton(Option option) : DelayedButton(styleOf(option)), option(option) {}

void OptionButton::onCreate() {
  sprite = "spr_option";
  depth = depth::kPanelControl;
  image = normalImage = frame();
}

// Switches and languages have two frames each, the even one for on or chosen: Music gives 2 while
// soundbgmon is 1, otherwise 3.
int OptionButton::frame() const {
  const GameState& s = state();
  switch (option) {
    case Option::Ranking:
      return 0;
    case Option::Stats:
      return 1;
    case Option::Music:
      return rt::eq(s.soundbgmon, 1) ? 2 : 3;
    case Option::SoundEffects:
      return rt::eq(s.soundeffecton, 1) ? 4 : 5;
    case Option::Korean:
      return rt::eq(s.languagepick, 0) ? 6 : 7;
    case Option::English:
      return rt::eq(s.languagepick, 1) ? 8 : 9;
    case Option::PlayIntro:
    case Option::PlayEnding:
      return 10;
  }
  return 0;
}

UiText OptionButton::label() const {
  // In the page's order; music and sound effects read the next text while off.
  static constexpr UiText kLabels[kOptions] = {UiText::Ranking, UiText::Stats,   UiText::MusicOn,   UiText::EffectsOn,
                                               UiText::Korean,  UiText::English, UiText::PlayIntro, UiText::PlayEnding};
  const GameState& s = state();
  const bool off = (option == Option::Music && !rt::eq(s.soundbgmon, 1)) ||
                   (option == Option::SoundEffects && !rt::eq(s.soundeffecton, 1));
  // The option's number is the index, so kLabels must keep the enum's order: Korean is 4 and reads
  // the fifth entry.
  const UiText on = kLabels[static_cast<int>(option)];
  return off ? next(on) : on;
}

// A dim label does not always mean a dead button: with languagepick 1, Korean is drawn at 0.5 yet
// accepts a press, while English is at 1 and refuses it.
double OptionButton::labelAlpha() const {
  const GameState& s = state();
  switch (option) {
    case Option::Ranking:
    case Option::Stats:
      return 0.5;
    case Option::Korean:
      return rt::eq(s.languagepick, 0) ? 1 : 0.5;
    case Option::English:
      return rt::eq(s.languagepick, 1) ? 1 : 0.5;
    case Option::PlayEnding:
      return rt::eq(s.ending, 1) ? 1 : 0.5;
    default:
      return 1;
  }
}

// Not the opposite of accepts(): the language already chosen refuses a press too, but gets no
// padlock.
bool OptionButton::unavailable() const {
  return option == Option::Ranking || option == Option::Stats ||
         (option == Option::PlayEnding && !rt::eq(state().ending, 1));
}

// Music and sound effects accept in either state, since a press can switch them both ways.
bool OptionButton::accepts() const {
  const GameState& s = state();
  switch (option) {
    case Option::Ranking:
    case Option::Stats:
      return false;
    case Option::Korean:
      return !rt::eq(s.languagepick, 0);
    case Option::English:
      return !rt::eq(s.languagepick, 1);
    case Option::PlayEnding:
      return rt::eq(s.ending, 1);
    default:
      return true;
  }
}

void OptionButton::act() {
  switch (option) {
    case Option::Ranking:
    case Option::Stats:
      return;
    case Option::Music:
      switchMusic();
      return;
    case Option::SoundEffects:
      switchSoundEffects();
      return;
    case Option::Korean:
      chooseLanguage(0);
      return;
    case Option::English:
      chooseLanguage(1);
      return;
    case Option::PlayIntro:
      leaveForRoom(kIntroRoom);
      return;
    case Option::PlayEnding:
      // Repeats the test of accepts(), so act() itself also keeps the ending room closed until
      // ending is 1.
      if (rt::eq(state().ending, 1)) leaveForRoom(kEndingRoom);
      return;
  }
}

void OptionButton::switchMusic() {
  restartEffect("e_change");  // before the switch: heard both ways
  GameState& s = state();
  if (rt::eq(s.soundbgmon, 1)) {
    s.soundbgmon = 0;  // the controller stops the music in this frame's step
    return;
  }
  s.soundbgmon = 1;
  auto& audio = world().audio();
  // Stopped before it is played, so that the music starts over and does not run twice.
  audio.stop("bgm00");
  audio.play("bgm00", true);
}

void OptionButton::switchSoundEffects() {
  GameState& s = state();
  if (rt::eq(s.soundeffecton, 1)) {
    s.soundeffecton = 0;
    return;
  }
  // Set before the sound is asked for, so effects are already on by then; switching off returns
  // above without a sound.
  s.soundeffecton = 1;
  playEffect("e_change");
}

void OptionButton::chooseLanguage(double language) {
  GameState& s = state();
  if (rt::eq(s.languagepick, language)) return;
  s.languagepick = language;
  // Setting languagepick is not enough: the texts held in the state have to be built again for the
  // new language.
  buildTextTables(s, language);
  restartEffect("e_change");
}

void OptionButton::leaveForRoom(const char* room) {
  // This way out of the book sets the menus' value itself, as the close button does on its own
  // way.
  state().menu02tap = book::kMenus;
  // The ad service goes along; a set-up it was asked for is dropped.
  adsGoAlongDroppingSetUp(world());
  takeDown<InfoBook>(world(), Backdrop::Goes);
  restartEffect("e_change");
  world().gotoRoom(room);
  // Nothing is saved, and the covered screen stays covered: the story screen takes it on.
}

void OptionButton::onDraw(rt::Canvas& canvas) {
  // Worked out again at each draw because another button can change it: choosing English moves
  // Korean from frame 6 to 7 and English from 9 to 8.
  image = normalImage = frame();
  drawSelf(canvas);
  const std::string& words = state().ui(label());
  const Fit fit = fitScale(words, kLabelLimit, kLabelShrink, 0);
  rt::TextDraw text = centredText(words, "font2", x, y, rt::kWhite);
  // The fit for long words multiplies the button's own scale, so the label still follows the
  // button when that changes.
  text.xscale = xscale * fit.scale;
  text.yscale = yscale * fit.scale;
  text.alpha = labelAlpha();
  canvas.text(text);
  // Where a switch shows its on/off light.
  if (unavailable()) canvas.sprite(picture("spr_option_lock", 0, x + kLockDx * xscale, y + kLockDy * yscale));
}

void OptionButton::describe(rt::Archive& a) {
  DelayedButton::describe(a);
  int o = static_cast<int>(option);
  a.field("option", o);
  // Tested as a number before the cast, so a value outside 0 to 7 never becomes an option or an
  // index into kLabels.
  if (o < 0 || o >= kOptions) throw rt::SnapshotError("bad settings option");
  option = static_cast<Option>(o);
  // The constructor set the style for the option it was given, and a loaded one may need the other
  // timing.
  setStyle(styleOf(option));
}

}  // namespace game

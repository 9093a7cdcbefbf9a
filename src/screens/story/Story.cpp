/*
 * Trades the shop's cover and music for a story's and back. Pass both calls the same track:
 * returnToShop restarts the shop's music only if it finds that track playing.
 */
#include "screens/story/Story.h"

#include "core/Game.h"
#include "core/ShopCover.h"

namespace game {
namespace {

void takeOverMusic(rt::Audio& audio, const char* from, const char* to) {
  if (!audio.isPlaying(from)) return;
  audio.stop(from);
  audio.play(to, true);
}

}  // namespace

void enterStory(rt::World& w, const char* music) {
  coverShop(gameOf(w).state);
  takeOverMusic(w.audio(), "bgm00", music);
}

void returnToShop(rt::World& w, const char* music) {
  uncoverShop(gameOf(w).state);
  w.gotoRoom(kMainRoom);
  takeOverMusic(w.audio(), music, "bgm00");
}

}  // namespace game

/*
 * Turns the ad services' platform into the game's own ad platform, with a value outside the enum
 * falling back to Other.
 */
#include "core/Game.h"

namespace game {

AdPlatform adPlatform(const rt::World& w) {
  switch (w.ads().platform) {
    case rt::Platform::Android:
    case rt::Platform::Desktop:
      return AdPlatform::Android;
    case rt::Platform::Ios:
      return AdPlatform::Ios;
    case rt::Platform::Other:
      return AdPlatform::Other;
  }
  return AdPlatform::Other;
}

}  // namespace game

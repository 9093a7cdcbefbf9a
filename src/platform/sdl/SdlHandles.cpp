/*
 * Ties SDL and SDL_ttf start-up to object lifetimes, turning a failed start into an exception.
 */
#include "platform/sdl/SdlHandles.h"

#include <stdexcept>
#include <string>

namespace platform {

SdlSubsystems::SdlSubsystems(Uint32 flags) : flags_(flags) {
  if (SDL_InitSubSystem(flags) != 0) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
}

SdlSubsystems::~SdlSubsystems() {
  SDL_QuitSubSystem(flags_);
}

TtfLibrary::TtfLibrary() {
  // Throwing here skips the destructor, so TTF_Quit runs only after a TTF_Init that succeeded.
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
  TTF_Quit();
}

}  // namespace platform

#include "render/sdl_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>

#include "engine/debug_log.h"

namespace rendering {

bool hasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view current = driver;
  if (current != "offscreen" && current != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && current == asked;
}

bool ensureRenderLibraries() {
  // The libraries stay up until the process ends; their state is reachable and small.
  static const bool ok = [] {
    if (TTF_Init() != 0) {
      engine::debugLog("Text rendering unavailable: the font library did not start");
      return false;
    }
    return true;
  }();
  return ok;
}

}  // namespace rendering

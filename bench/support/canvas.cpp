/*
 * Pairs an ARGB surface with the software renderer that draws into it: the constructor ends with
 * both or throws, and the destructor releases the renderer before the surface it draws on.
 */
#include "bench/support/canvas.h"

#include <stdexcept>

namespace benchgame {

Canvas::Canvas(int w, int h) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    if (surface != nullptr) SDL_FreeSurface(surface);
    throw std::runtime_error(SDL_GetError());
  }
}

Canvas::~Canvas() {
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void Canvas::clear() const {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

}  // namespace benchgame

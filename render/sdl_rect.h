// Rectangle arithmetic on SDL's integer rectangles, shared by the clip layers and the frame
// bands.
#pragma once

#include <SDL.h>

namespace rendering {

// The part two rectangles share; all zero when they do not meet.
inline SDL_Rect overlapOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
  return out;
}

}  // namespace rendering

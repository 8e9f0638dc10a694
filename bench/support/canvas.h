// An offscreen picture drawn by SDL's software renderer, the renderer the desktop game falls
// back to and the one whose cost the benchmarks hold to their budgets.
#pragma once

#include <SDL.h>

namespace benchgame {

struct Canvas {
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Black, as the window's loop starts every frame.
  void clear() const;
  // Waits for the software renderer to finish what it was asked to draw.
  void flush() const { SDL_RenderFlush(renderer); }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace benchgame

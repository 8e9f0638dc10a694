// Window pixels (origin top-left, y down) to the game's world (design units of the visible
// area, origin bottom-left), to the phone's screen pixels the host's panels use, and to the
// pixels of the band above the game's picture that holds the host's top banners.
#pragma once

#include "engine/geometry.h"

namespace desktop {

// The window from top to bottom: the band, then the game's picture.
struct WindowSplit {
  int width = 1;   // window pixels
  int height = 1;  // the whole window, band included
  int band = 0;    // the band's height
};

[[nodiscard]] bool inBand(int y, const WindowSplit& w);
// A pixel of the game's picture (a pixel above it maps beyond the world's top edge).
[[nodiscard]] engine::Vec2 windowToWorld(int x, int y, const WindowSplit& w, engine::Size visible);
[[nodiscard]] engine::Vec2 windowToDevice(int x, int y, const WindowSplit& w, engine::Size device);
// A pixel of the band to band pixels: `band` is its size in device pixels.
[[nodiscard]] engine::Vec2 windowToBand(int x, int y, const WindowSplit& w, engine::Size band);

}  // namespace desktop

// What the page tells the game: the canvas's size in device pixels, the address's `?seed=N`
// and `?test`, and whether the saves got the browser's persistent storage.
#pragma once

#include <cstdint>

namespace web {

struct PageSetup {
  int canvasW = 1080;  // device pixels: the canvas's CSS size times the device pixel ratio
  int canvasH = 2340;
  std::uint64_t seed = 1;
  bool testHooks = false;  // `?test`: window.wardrobe is there
  bool durableSaves = false;  // the save folder is the browser's persistent storage
};

[[nodiscard]] PageSetup readPageSetup();

}  // namespace web

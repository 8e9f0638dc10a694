// SDL_ttf set up once per process for whoever renders first (images are read with libpng).
#pragma once

namespace rendering {

// After SDL's video start: false when SDL fell back to a driver that shows nothing (offscreen,
// dummy) because no display could be reached; true when such a driver was asked for by name in
// SDL_VIDEODRIVER.
bool hasDisplay();

// False when SDL_ttf cannot start; images still work then, labels draw nothing.
bool ensureRenderLibraries();

}  // namespace rendering

// SDL_ttf set up once per process for whoever renders first (images are read with libpng).
#pragma once

namespace desktop {

// False when SDL_ttf cannot start; images still work then, labels draw nothing.
bool ensureRenderLibraries();

}  // namespace desktop

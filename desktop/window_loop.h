// The `wardrobe` window: the phone's screen on the desktop, driven frame by frame.
#pragma once

#include "desktop/desktop_options.h"

namespace desktop {

// Runs the game until the window closes or the quit dialog is answered yes; the exit code.
int runWindowGame(const DesktopOptions& options);

}  // namespace desktop

// The `wardrobe` window: the phone's screen on the desktop, driven frame by frame.
#pragma once

#include "desktop/desktop_options.h"

namespace desktop {

// Runs the game until the window closes, the game quits (its own end or the quit dialog's
// yes) or an interrupt (Ctrl-C) arrives; a recording then gets its final state. The exit code.
int runWindowGame(const DesktopOptions& options);

}  // namespace desktop

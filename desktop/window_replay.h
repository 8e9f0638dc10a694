// `wardrobe --replay FILE`: a recording played back in the window. The driver runs it on its
// headless services (the simulated host, the script's wall clock), frame by frame at 60 frames
// a second, and the window shows each frame; at the end the state is compared with the
// recorded one, as `wardrobe-driver --check` does.
#pragma once

#include <functional>

#include "desktop/desktop_options.h"

namespace desktop {

// `pace(frameSeconds)` waits out the rest of a frame (the real loop sleeps; a test does not).
// Answers the exit status: 0, 1 when the end differs from the recording, 2 for a bad script.
int runWindowReplay(const DesktopOptions& options, const std::function<void(double)>& pace);

// The replay with real pacing, in its own SDL session.
int replayInWindow(const DesktopOptions& options);

}  // namespace desktop

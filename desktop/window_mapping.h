// Window pixels (origin top-left, y down) to the game's world (design units of the visible
// area, origin bottom-left) and to the phone's screen pixels the host's panels use.
#pragma once

#include "engine/geometry.h"

namespace desktop {

[[nodiscard]] engine::Vec2 windowToWorld(int x, int y, int windowW, int windowH,
                                         engine::Size visible);
[[nodiscard]] engine::Vec2 windowToDevice(int x, int y, int windowW, int windowH,
                                          engine::Size device);

}  // namespace desktop

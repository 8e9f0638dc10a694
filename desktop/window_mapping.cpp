#include "desktop/window_mapping.h"

#include <algorithm>

namespace desktop {

// The pixel's centre is what was pointed at.
engine::Vec2 windowToWorld(int x, int y, int windowW, int windowH, engine::Size visible) {
  const float w = static_cast<float>(std::max(1, windowW));
  const float h = static_cast<float>(std::max(1, windowH));
  return {(static_cast<float>(x) + 0.5f) / w * visible.width,
          (1.f - (static_cast<float>(y) + 0.5f) / h) * visible.height};
}

engine::Vec2 windowToDevice(int x, int y, int windowW, int windowH, engine::Size device) {
  const float w = static_cast<float>(std::max(1, windowW));
  const float h = static_cast<float>(std::max(1, windowH));
  return {(static_cast<float>(x) + 0.5f) / w * device.width,
          (static_cast<float>(y) + 0.5f) / h * device.height};
}

}  // namespace desktop

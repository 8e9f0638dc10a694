#include "desktop/window_mapping.h"

#include <algorithm>

namespace desktop {
namespace {

// The pixel's centre is what was pointed at; `to` is the size of the area `[0, w) x [top,
// top + h)` maps onto, origin top-left.
engine::Vec2 scaled(int x, int y, int w, int top, int h, engine::Size to) {
  return {(static_cast<float>(x) + 0.5f) / static_cast<float>(std::max(1, w)) * to.width,
          (static_cast<float>(y - top) + 0.5f) / static_cast<float>(std::max(1, h)) * to.height};
}

}  // namespace

bool inBand(int y, const WindowSplit& w) { return y < w.band; }

engine::Vec2 windowToWorld(int x, int y, const WindowSplit& w, engine::Size visible) {
  const engine::Vec2 down = windowToDevice(x, y, w, visible);
  return {down.x, visible.height - down.y};
}

engine::Vec2 windowToDevice(int x, int y, const WindowSplit& w, engine::Size device) {
  return scaled(x, y, w.width, w.band, w.height - w.band, device);
}

engine::Vec2 windowToBand(int x, int y, const WindowSplit& w, engine::Size band) {
  return scaled(x, y, w.width, 0, w.band, band);
}

}  // namespace desktop

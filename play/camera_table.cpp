/*
 * Picks a fixed zoom and focus point for a category, then stretches only the point by the screen
 * factors.
 */
#include "play/camera_table.h"

namespace {

struct Shot {
  float zoom;
  float x;
  float y;
};

constexpr Shot kWholeFigure{0.3433f, 392.f, 528.f};

Shot shotFor(int category) {
  switch (category) {
    case 6:
    case 9:
      return {0.68f, 592.f, 528.f};
    case 7:
      return {0.68f, 250.f, 528.f};
    case 8:
      return {0.48f, 392.f, 700.f};
    case 10:
    case 11:
      return {0.98f, 338.f, -460.f};
    default:
      if (category >= 13 && category <= 24) return {0.98f, 338.f, -510.f};
      return kWholeFigure;  // 0, 1 to 5, 12
  }
}

}  // namespace

CameraShot cameraFor(int category, const ScaleFactors& f) {
  const Shot s = shotFor(category);
  // Category 7 with SX 0.5 and SY 2 gives focus (125, 1056) and zoom 0.68.
  return {s.zoom, {f.SX * s.x, f.SY * s.y}};
}

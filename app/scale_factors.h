// The design size in the screen's orientation and the axis factors and screen scale that the
// screens place their content with: the screen size over the design size. All 1 in portrait.
#pragma once

#include "engine/geometry.h"

struct ScaleFactors {
  float SX = 1.f;
  float SY = 1.f;
  float S = 1.f;  // (SX + SY) / 2
  // dW x dH: 640 x 1136 when the screen is taller than wide, else 1136 x 640.
  engine::Size design{640.f, 1136.f};
  // A design position fitted to the screen: each coordinate times its axis factor.
  [[nodiscard]] engine::Vec2 fit(float x, float y) const { return {x * SX, y * SY}; }
};

[[nodiscard]] ScaleFactors scaleFactorsFor(engine::Size screen);
// For the fitted screen (the global screenSize).
[[nodiscard]] ScaleFactors currentScaleFactors();

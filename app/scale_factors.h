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
  // The design size over the size the full-screen art was drawn for on `window`, each axis:
  // (640 / 768, 1136 / 1024) on a portrait screen.
  [[nodiscard]] engine::Vec2 artFactors(engine::Size window) const;
  // Their mean: the scale full-screen art and effects are drawn at (about 0.971 in portrait).
  [[nodiscard]] float artScale(engine::Size window) const;
};

// The size the full-screen art was drawn for, by the window's shape: 768 wide unless the window
// is at least as wide as high (then 1024), 768 high if it is wider than high (else 1024).
[[nodiscard]] engine::Size artSizeFor(engine::Size window);

[[nodiscard]] ScaleFactors scaleFactorsFor(engine::Size screen);
// For the fitted screen (the global screenSize).
[[nodiscard]] ScaleFactors currentScaleFactors();

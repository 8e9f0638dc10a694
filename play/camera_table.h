// Where the play screen's camera goes for each category: the body's absolute scale and its
// position in the character layer. Entry 0 is the whole-figure view.
#pragma once

#include "app/scale_factors.h"
#include "engine/geometry.h"

struct CameraShot {
  float zoom = 0.f;
  engine::Vec2 focus;
};

// Category 0 to 24; anything else gets the whole-figure view. The focus point is
// (SX x x, SY x y); the zoom is not scaled.
[[nodiscard]] CameraShot cameraFor(int category, const ScaleFactors& f);

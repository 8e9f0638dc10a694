/*
 * Turns a screen size into scale factors against a 640 by 1136 design size, swapped for landscape.
 */
#include "play/scale_factors.h"

#include "app/game_globals.h"

ScaleFactors scaleFactorsFor(engine::Size screen) {
  const bool portrait = screen.width < screen.height;
  const float designWidth = portrait ? 640.f : 1136.f;
  const float designHeight = portrait ? 1136.f : 640.f;
  ScaleFactors f;
  f.SX = screen.width / designWidth;
  f.SY = screen.height / designHeight;
  // A 1280 by 1704 screen gives SX 2, SY 1.5 and S 1.75.
  f.S = (f.SX + f.SY) * 0.5f;
  return f;
}

ScaleFactors currentScaleFactors() { return scaleFactorsFor(screenSize); }

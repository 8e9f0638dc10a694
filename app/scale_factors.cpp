#include "app/scale_factors.h"

#include "app/game_globals.h"

ScaleFactors scaleFactorsFor(engine::Size screen) {
  const bool portrait = screen.width < screen.height;
  ScaleFactors f;
  f.design = portrait ? engine::Size{640.f, 1136.f} : engine::Size{1136.f, 640.f};
  f.SX = screen.width / f.design.width;
  f.SY = screen.height / f.design.height;
  f.S = (f.SX + f.SY) * 0.5f;
  return f;
}

ScaleFactors currentScaleFactors() { return scaleFactorsFor(screenSize); }

/*
 * Derives scale factors by pure arithmetic from a size; only currentScaleFactors() reads a global.
 * For example, a 768 x 1024 screen gives SX 1.2, SY about 0.901 and S about 1.051.
 */
#include "app/scale_factors.h"

#include "app/game_globals.h"

ScaleFactors scaleFactorsFor(engine::Size screen) {
  // A square screen counts as landscape here.
  const bool portrait = screen.width < screen.height;
  ScaleFactors f;
  f.design = portrait ? engine::Size{640.f, 1136.f} : engine::Size{1136.f, 640.f};
  f.SX = screen.width / f.design.width;
  f.SY = screen.height / f.design.height;
  f.S = (f.SX + f.SY) * 0.5f;
  return f;
}

ScaleFactors currentScaleFactors() { return scaleFactorsFor(screenSize); }

engine::Size artSizeFor(engine::Size window) {
  // The two tests are not opposites: a square window fails both and gets 1024 x 1024.
  return {window.width < window.height ? 768.f : 1024.f,
          window.width > window.height ? 768.f : 1024.f};
}

engine::Vec2 ScaleFactors::artFactors(engine::Size window) const {
  const engine::Size art = artSizeFor(window);
  return {design.width / art.width, design.height / art.height};
}

float ScaleFactors::artScale(engine::Size window) const {
  const engine::Vec2 k = artFactors(window);
  return (k.x + k.y) * 0.5f;
}

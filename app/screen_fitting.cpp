/*
 * Works out how the fixed portrait design sits in a window, then publishes the result.
 * computeScreenFit() is pure and can be called for any size; fitScreenToWindow() feeds it the
 * director's frame size and copies the answer into the globals and the director. Code that reads
 * those globals, such as currentScaleFactors(), depends on this having run first.
 */
#include "app/screen_fitting.h"

#include <cmath>

#include "app/game_globals.h"
#include "engine/debug_log.h"

namespace {

// Rejects zero as well, because both sides are used as divisors below.
bool usableSide(float v) { return std::isfinite(v) && v > 0.f; }

}  // namespace

ScreenFit computeScreenFit(engine::Size window) {
  if (!usableSide(window.width) || !usableSide(window.height)) {
    window = {kDesignWidth, kDesignHeight};
  }
  ScreenFit fit;
  fit.window = window;
  fit.view = {kDesignWidth, kDesignHeight};
  const float designScale = kDesignWidth / kDesignHeight;
  const float deviceScale = window.width / window.height;
  // Tall devices (16:9 and longer, and the design's own shape) keep the whole width and show
  // more height; wider ones (tablets) keep the whole height and show more width.
  if (designScale >= deviceScale) {
    // For a 720 x 1440 window the view is 1440 * 640 / 720 = 1280 high, and layerY = (1280 - 1136)
    // / 2 = 72 centres the design.
    fit.view.height = window.height * kDesignWidth / window.width;
    fit.layerY = (fit.view.height - kDesignHeight) * 0.5f;
    fit.policy = engine::ResolutionPolicy::FixedWidth;
  } else {
    // For a 1536 x 2048 window the view is 1536 * 1136 / 2048 = 852 wide, so layerX is 106.
    fit.view.width = window.width * kDesignHeight / window.height;
    fit.layerX = (fit.view.width - kDesignWidth) * 0.5f;
    fit.policy = engine::ResolutionPolicy::FixedHeight;
  }
  // Only the orientation matters here, and a square window gets the landscape size.
  fit.screen = window.width < window.height ? engine::Size{kDesignWidth, kDesignHeight}
                                            : engine::Size{kDesignHeight, kDesignWidth};
  return fit;
}

void fitScreenToWindow() {
  auto& director = engine::Director::getInstance();
  const engine::Size frame = director.getFrameSize();
  const ScreenFit fit = computeScreenFit(frame);
  // The sizes differ only when computeScreenFit() replaced an unusable window; the director must
  // then take the replacement too, or it would disagree with the globals.
  if (!(fit.window == frame)) {
    engine::debugLogf("window %gx%g cannot be fitted; using %gx%g", static_cast<double>(frame.width),
                      static_cast<double>(frame.height), static_cast<double>(fit.window.width),
                      static_cast<double>(fit.window.height));
    director.setFrameSize(fit.window);
  }
  CurscreenSize = fit.window;
  ViewResolutionSize = fit.view;
  ResolutionSize = fit.window;
  Device_Resosultion_Height = fit.window.height;
  screenSize = fit.screen;
  GameLayerPositionX = fit.layerX;
  GameLayerPositionY = fit.layerY;
  director.setAnimationInterval(1.0 / 60.0);
  director.setDesignResolutionSize(kDesignWidth, kDesignHeight, fit.policy);
  director.setContentScaleFactor(1.f);
}

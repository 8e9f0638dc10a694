// Fitting the 640 x 1136 portrait design to the launch window.
#pragma once

#include "engine/director.h"
#include "engine/geometry.h"

inline constexpr float kDesignWidth = 640.f;
inline constexpr float kDesignHeight = 1136.f;

// What the fitting decides for one window size (pixels). Sizes in design units.
struct ScreenFit {
  engine::Size window;          // CurscreenSize, ResolutionSize
  engine::Size screen;          // screenSize: 640 x 1136, or 1136 x 640 for a landscape window
  engine::Size view;            // ViewResolutionSize
  float layerX = 0.f;           // GameLayerPositionX
  float layerY = 0.f;           // GameLayerPositionY
  engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth;
};

// A window whose sides are not both positive and finite is fitted as the design size itself,
// so no global can become infinite or NaN.
[[nodiscard]] ScreenFit computeScreenFit(engine::Size window);

// Publishes the fitting globals and sets the director's design resolution, frame interval
// (1/60 s) and content scale (1.0) from the director's current frame size.
void fitScreenToWindow();

/*
 * Checks the scale arithmetic as plain functions, with no app launched. SX and SY divide the
 * screen by a 640 x 1136 design, turned on its side when the screen is not taller than wide, and S
 * is their mean. The art scale uses the same mean, but takes its reference size from the window.
 */
#include "app/scale_factors.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleFactors, DesignSizeFollowsTheScreensOrientation) {
  struct Case {
    engine::Size screen;
    // For the 320 x 1136 screen: 320 / 640 = 0.5, 1136 / 1136 = 1, and their mean is 0.75.
    float sx, sy, s;
    engine::Size design;
  };
  const Case cases[] = {
      {{640, 1136}, 1.f, 1.f, 1.f, {640, 1136}},
      {{1136, 640}, 1.f, 1.f, 1.f, {1136, 640}},
      {{320, 1136}, 0.5f, 1.f, 0.75f, {640, 1136}},
      // Square: landscape.
      {{800, 800}, 800.f / 1136, 800.f / 640, (800.f / 1136 + 800.f / 640) / 2, {1136, 640}},
  };
  for (const Case& c : cases) {
    const ScaleFactors f = scaleFactorsFor(c.screen);
    EXPECT_FLOAT_EQ(f.SX, c.sx) << c.screen.width << "x" << c.screen.height;
    EXPECT_FLOAT_EQ(f.SY, c.sy) << c.screen.width << "x" << c.screen.height;
    EXPECT_FLOAT_EQ(f.S, c.s) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(f.design.width, c.design.width);
    EXPECT_EQ(f.design.height, c.design.height);
  }
}

// The full-screen art's scale reads the window's shape, not the fitted screen's: a square
// visible area (a square window) takes 1024 on both axes.
TEST(ScaleFactors, ArtScaleFollowsTheWindowsShape) {
  struct Case {
    engine::Size screen, window;
    engine::Size art;
    float scale;
  };
  const Case cases[] = {
      {{640, 1136}, {640, 1386}, {768, 1024}, (640.f / 768 + 1136.f / 1024) / 2},
      {{1136, 640}, {1136, 640}, {1024, 768}, (1136.f / 1024 + 640.f / 768) / 2},
      {{1136, 640}, {1136, 1136}, {1024, 1024}, (1136.f / 1024 + 640.f / 1024) / 2},
  };
  for (const Case& c : cases) {
    // Each axis is chosen by itself: 1024 for the longer side, 768 for the shorter one.
    const engine::Size art = artSizeFor(c.window);
    EXPECT_EQ(art.width, c.art.width) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(art.height, c.art.height) << c.window.width << "x" << c.window.height;
    EXPECT_FLOAT_EQ(scaleFactorsFor(c.screen).artScale(c.window), c.scale);
  }
  // A literal result beside the formulas above: 640 / 768 = 0.8333 and 1136 / 1024 = 1.1094, with
  // a mean of 0.97135.
  EXPECT_NEAR(scaleFactorsFor({640, 1136}).artScale({640, 1136}), 0.97135f, 1e-5f);
}

}  // namespace

/*
 * Checks the factors that fit a 640 x 1136 design, turned to 1136 x 640 for screens at least as
 * wide as tall: one for each axis and S, their mean. 320 x 1136 gives 0.5, 1 and 0.75.
 */
#include "play/scale_factors.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleFactors, DesignSizeFollowsTheScreensOrientation) {
  struct Case {
    engine::Size screen;
    float sx, sy, s;
  };
  const Case cases[] = {
      {{640, 1136}, 1.f, 1.f, 1.f},
      {{1136, 640}, 1.f, 1.f, 1.f},
      {{320, 1136}, 0.5f, 1.f, 0.75f},
      {{800, 800}, 800.f / 1136, 800.f / 640, (800.f / 1136 + 800.f / 640) / 2},  // square: landscape
  };
  for (const Case& c : cases) {
    const ScaleFactors f = scaleFactorsFor(c.screen);
    EXPECT_FLOAT_EQ(f.SX, c.sx) << c.screen.width << "x" << c.screen.height;
    EXPECT_FLOAT_EQ(f.SY, c.sy) << c.screen.width << "x" << c.screen.height;
    EXPECT_FLOAT_EQ(f.S, c.s) << c.screen.width << "x" << c.screen.height;
  }
}

}  // namespace

#include "app/scale_factors.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleFactors, DesignSizeFollowsTheScreensOrientation) {
  struct Case {
    engine::Size screen;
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

}  // namespace

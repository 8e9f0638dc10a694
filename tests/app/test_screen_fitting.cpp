/*
 * Checks how a window is fitted to the 640 x 1136 design. The parameterised test launches the app
 * at several window sizes and compares the published globals with the director's own settings,
 * which have to agree. Landscape and unusable windows go straight to computeScreenFit, which needs
 * no launch.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/game_globals.h"
#include "app/screen_fitting.h"
#include "engine/director.h"
#include "tests/common/game/app_fixture.h"

namespace {

struct FitCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  engine::Size window;
  // The visible area in design units. One side keeps the design's length and the other grows with
  // the window's shape.
  engine::Size view;
  // Half of what the view has beyond the design: (852 - 640) / 2 = 106 on the tablet, and for
  // layerY (1386.67 - 1136) / 2 = 125.33 on the long phone.
  float layerX;
  float layerY;
  engine::ResolutionPolicy policy;
};

class ScreenFittingTest : public AppTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScreenFittingTest, PublishesTheFittingGlobals) {
  const FitCase& c = GetParam();
  launch(c.window);
  EXPECT_EQ(CurscreenSize, c.window);
  EXPECT_EQ(ResolutionSize, c.window);
  EXPECT_FLOAT_EQ(Device_Resosultion_Height, c.window.height);
  EXPECT_EQ(screenSize, (engine::Size{640.f, 1136.f}));
  // A tolerance is needed because the expected sizes are rounded to two decimals.
  EXPECT_NEAR(ViewResolutionSize.width, c.view.width, 0.01f);
  EXPECT_NEAR(ViewResolutionSize.height, c.view.height, 0.01f);
  EXPECT_NEAR(GameLayerPositionX, c.layerX, 0.01f);
  EXPECT_NEAR(GameLayerPositionY, c.layerY, 0.01f);
  auto& director = engine::Director::getInstance();
  EXPECT_EQ(director.getResolutionPolicy(), c.policy);
  EXPECT_EQ(director.getDesignResolutionSize(), (engine::Size{640.f, 1136.f}));
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
  EXPECT_NEAR(director.getVisibleSize().height, c.view.height, 0.01f);
  EXPECT_NEAR(director.getVisibleSize().width, c.view.width, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ScreenFittingTest,
    ::testing::Values(
        // The design's own shape takes the tall branch with no offsets.
        FitCase{"design", {640, 1136}, {640, 1136}, 0, 0, engine::ResolutionPolicy::FixedWidth},
        FitCase{"phone16x9", {1080, 1920}, {640, 1137.78f}, 0, 0.89f,
                engine::ResolutionPolicy::FixedWidth},
        FitCase{"phoneLong", {1080, 2340}, {640, 1386.67f}, 0, 125.33f,
                engine::ResolutionPolicy::FixedWidth},
        FitCase{"tablet", {1536, 2048}, {852, 1136}, 106, 0,
                engine::ResolutionPolicy::FixedHeight}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST(ScreenFit, LandscapeWindowSwapsTheReferenceSize) {
  // 2340 / 1080 is about 2.17, wider than the turned design's 1136 / 640 = 1.775, so the height is
  // the fixed side.
  const ScreenFit fit = computeScreenFit({2340, 1080});
  EXPECT_EQ(fit.screen, (engine::Size{1136.f, 640.f}));
  EXPECT_EQ(fit.policy, engine::ResolutionPolicy::FixedHeight);
}

// One bad side is enough to reject the whole window. Otherwise a zero, negative or non-finite
// length would enter the divisions and spread into every later position.
TEST(ScreenFit, UnusableWindowIsFittedAsTheDesign) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (engine::Size w : {engine::Size{0, 0}, engine::Size{1080, 0}, engine::Size{-5, 100},
                         engine::Size{nan, 2340}, engine::Size{1080, inf}}) {
    const ScreenFit fit = computeScreenFit(w);
    EXPECT_EQ(fit.window, (engine::Size{640.f, 1136.f}));
    EXPECT_EQ(fit.view, (engine::Size{640.f, 1136.f}));
    EXPECT_EQ(fit.layerX, 0.f);
    EXPECT_EQ(fit.layerY, 0.f);
  }
}

}  // namespace

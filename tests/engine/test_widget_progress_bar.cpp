// Progress bars: the shown part of the image for each growth direction, and the progress action.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "test_widget_scene.h"

namespace engine {
namespace {

TEST(ProgressBarRect, ShownPartFollowsMidpointRateAndPercentage) {
  struct Case {
    const char* name;
    Vec2 midpoint, rate;
    float percent;
    Rect shown;
  };
  // Along an axis with rate 1 the shown size is percent / 100 and the origin is midpoint * (1 -
  // size); an axis with rate 0 stays full from 0 to 1. Top to bottom at 40 gives height 0.4 and y
  // = 1 * (1 - 0.4) = 0.6; middle out at 50 gives x = 0.5 * (1 - 0.5) = 0.25.
  const Case cases[] = {
      {"left to right", {0.f, 0.f}, {1.f, 0.f}, 25.f, {0.f, 0.f, 0.25f, 1.f}},
      {"right to left", {1.f, 0.f}, {1.f, 0.f}, 25.f, {0.75f, 0.f, 0.25f, 1.f}},
      {"bottom to top", {0.f, 0.f}, {0.f, 1.f}, 40.f, {0.f, 0.f, 1.f, 0.4f}},
      {"top to bottom", {0.f, 1.f}, {0.f, 1.f}, 40.f, {0.f, 0.6f, 1.f, 0.4f}},
      {"middle out", {0.5f, 0.5f}, {1.f, 0.f}, 50.f, {0.25f, 0.f, 0.5f, 1.f}},
      {"empty", {0.f, 0.f}, {1.f, 0.f}, 0.f, {0.f, 0.f, 0.f, 1.f}},
      {"full", {1.f, 0.f}, {1.f, 0.f}, 100.f, {0.f, 0.f, 1.f, 1.f}},
      {"over 100 clamps", {0.f, 0.f}, {1.f, 0.f}, 150.f, {0.f, 0.f, 1.f, 1.f}},
      {"below 0 clamps", {0.f, 0.f}, {0.f, 1.f}, -5.f, {0.f, 0.f, 1.f, 0.f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto bar = ProgressBar::create(Sprite::create());
    bar->setMidpoint(k.midpoint);
    bar->setBarChangeRate(k.rate);
    // Percentages of 150 and -5 go in unchanged; only the resulting rectangle is checked for the
    // clamp.
    bar->setPercentage(k.percent);
    const Rect r = bar->shownUnitRect();
    EXPECT_NEAR(r.origin.x, k.shown.origin.x, 1e-6f);
    EXPECT_NEAR(r.origin.y, k.shown.origin.y, 1e-6f);
    EXPECT_NEAR(r.size.width, k.shown.size.width, 1e-6f);
    EXPECT_NEAR(r.size.height, k.shown.size.height, 1e-6f);
  }
}

using ProgressBarScene = widget_test::RunningScene;

TEST_F(ProgressBarScene, ProgressActionFillsTheBarOverItsDuration) {
  auto bar = ProgressBar::create(Sprite::create());
  bar->setMidpoint({0.f, 1.f});
  bar->setBarChangeRate({0.f, 1.f});
  scene_->addChild(bar);
  bar->runAction(act::progressTo(1.0, 100.f));
  // Thirty frames of 1/60 s are half of the one-second action. One frame moves the bar by about
  // 1.7 percent, so the 0.5 tolerance still catches a step too many or too few.
  frames(30);
  EXPECT_NEAR(bar->getPercentage(), 50.f, 0.5f);
  frames(30);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
  EXPECT_FLOAT_EQ(bar->shownUnitRect().size.height, 1.f);
}

}  // namespace
}  // namespace engine

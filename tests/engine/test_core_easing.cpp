// Easing curves against the published formulas, and an eased action following its curve.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/easing.h"
#include "engine/layer.h"
#include "tests/common/headless_fixture.h"

namespace {

using engine::EaseCurve;

// Checks the easing function directly against a table of hand-computed points, then through
// actions run on the frame clock. The end points have their own test because they must be exact,
// not merely near. The action tests reuse the table's BackOut and ElasticOut values, so their
// frame counts have to land on t values the table covers.
struct CurvePoint {
  EaseCurve curve;
  float period;
  float t;
  float expected;
};

// Values worked out by hand from the formulas (back s = 1.70158, in-out s * 1.525; elastic with
// the given period; exponential 2^(10(t-1))).
const CurvePoint kPoints[] = {
    {EaseCurve::Linear, 0.3f, 0.25f, 0.25f},
    {EaseCurve::BackIn, 0.3f, 0.25f, -0.064137f},
    {EaseCurve::BackIn, 0.3f, 0.75f, 0.18259f},
    {EaseCurve::BackOut, 0.3f, 0.5f, 1.087697f},
    {EaseCurve::BackOut, 0.3f, 0.75f, 1.064137f},
    {EaseCurve::BackInOut, 0.3f, 0.25f, -0.099682f},
    {EaseCurve::BackInOut, 0.3f, 0.5f, 0.5f},
    {EaseCurve::BackInOut, 0.3f, 0.75f, 1.099682f},
    {EaseCurve::ElasticIn, 0.3f, 0.5f, -0.015625f},
    {EaseCurve::ElasticIn, 0.3f, 0.75f, 0.088388f},
    {EaseCurve::ElasticIn, 0.6f, 0.75f, -0.153093f},
    {EaseCurve::ElasticOut, 0.3f, 0.25f, 0.911612f},
    {EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625f},
    {EaseCurve::ElasticOut, 0.6f, 0.25f, 1.153093f},
    {EaseCurve::ElasticInOut, 0.3f, 0.25f, -0.007813f},
    {EaseCurve::ElasticInOut, 0.3f, 0.75f, 1.007812f},
    {EaseCurve::ElasticInOut, 0.6f, 0.75f, 0.992188f},
    {EaseCurve::ExpoIn, 0.3f, 0.5f, 0.03125f},
    {EaseCurve::ExpoIn, 0.3f, 0.75f, 0.176777f},
    {EaseCurve::ExpoOut, 0.3f, 0.25f, 0.823223f},
    {EaseCurve::ExpoOut, 0.3f, 0.5f, 0.96875f},
};

TEST(CoreEasing, MiddleValuesFollowTheFormulas) {
  for (const auto& p : kPoints) {
    // The expected values are rounded to six decimals, which costs up to 5e-7; the rest of the
    // tolerance is for float arithmetic. BackIn at 0.25 is 0.0625 * (2.70158 * 0.25 - 1.70158) =
    // -0.064137.
    EXPECT_NEAR(engine::ease(p.curve, p.t, p.period), p.expected, 2e-6)
        << "curve " << static_cast<int>(p.curve) << " period " << p.period << " t " << p.t;
  }
}

TEST(CoreEasing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (auto c : {EaseCurve::Linear, EaseCurve::BackIn, EaseCurve::BackOut, EaseCurve::BackInOut,
                 EaseCurve::ElasticIn, EaseCurve::ElasticOut, EaseCurve::ElasticInOut,
                 EaseCurve::ExpoIn, EaseCurve::ExpoOut}) {
    for (float period : {0.3f, 0.45f}) {
      // Exact equality asks for more than the plain formula: 2^(10(t-1)) is about 0.00098 at t =
      // 0, yet ExpoIn has to return 0 there.
      EXPECT_EQ(engine::ease(c, 0.f, period), 0.f) << static_cast<int>(c);
      EXPECT_EQ(engine::ease(c, 1.f, period), 1.f) << static_cast<int>(c);
    }
  }
}

class CoreEasedAction : public wardrobe::test::HeadlessFixture {};

TEST_F(CoreEasedAction, EasedMoveTracksTheCurveAndLandsOnTheTarget) {
  auto& scene = runEmptyScene();
  auto node = engine::Node::create();
  scene.addChild(node);
  node->setPosition(-735.f, 100.f);
  node->runAction(engine::act::ease(engine::act::moveBy(0.5, {1000.f, 0.f}), engine::EaseCurve::BackOut));
  stepFrames(15);  // half way: back-out overshoots past 50 %
  // The sum is 352.697, where a linear move would be at -235. Curve errors are multiplied by the
  // 1000 unit distance, hence the wider tolerance.
  EXPECT_NEAR(node->getPositionX(), -735.f + 1000.f * 1.087697f, 0.01f);
  stepFrames(15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 265.f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreEasedAction, ElasticScaleOvershootsThenSettles) {
  auto& scene = runEmptyScene();
  auto node = engine::Node::create();
  scene.addChild(node);
  // Going from 0 to 1 makes the scale equal to the eased value, so table entries apply directly.
  // The 0.6 s take 36 frames, 9 of them a quarter.
  node->setScale(0.f);
  node->runAction(engine::act::ease(engine::act::scaleTo(0.6, 1.f), engine::EaseCurve::ElasticOut, 0.3f));
  stepFrames(9);  // t = 0.25
  EXPECT_NEAR(node->getScaleX(), 0.911612f, 1e-4f);
  stepFrames(9);  // t = 0.5
  EXPECT_NEAR(node->getScaleX(), 1.015625f, 1e-4f);
  stepFrames(18);
  EXPECT_EQ(node->getScaleX(), 1.f);
}

}  // namespace

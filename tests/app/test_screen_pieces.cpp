// The pieces every screen shares: the touch lock, the button press and the pop-up slide.
#include <gtest/gtest.h>

#include <memory>

#include "app/button_press.h"
#include "app/full_screen_layer.h"
#include "app/node_table.h"
#include "app/popup_slide.h"
#include "app/touch_lock.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "tests/common/headless_fixture.h"

namespace {

class ScreenPieces : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene_ = &runEmptyScene();
  }
  engine::Node& add() {
    auto node = engine::Node::create();
    engine::Node& ref = *node;
    scene_->addChild(std::move(node));
    return ref;
  }
  engine::Scene* scene_ = nullptr;
};

TEST_F(ScreenPieces, TouchLockHoldsUntilTheLongestWaitEnds) {
  engine::Node& backdrop = add();
  const TouchLock lock(&backdrop);
  EXPECT_FALSE(lock.isLocked());
  lock.arm(2.0);
  lock.arm(0.5);
  stepSeconds(0.5);
  EXPECT_TRUE(lock.isLocked()) << "the shorter wait ended, the longer holds";
  stepSeconds(1.5);
  EXPECT_FALSE(lock.isLocked()) << "free on the frame the 2 s wait ends";
  EXPECT_FALSE(TouchLock().isLocked());
  TouchLock().arm(1.0);  // a lock without a holder does nothing
}

TEST_F(ScreenPieces, PressSqueezesFromTheButtonsOwnScaleThenRunsItsActionOnce) {
  engine::Node& button = add();
  button.setScale(0.5f);
  int ran = 0;
  pressButton(button, squeezeAndBack(button), [&] { ++ran; });
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(button.getScaleX(), 0.45f);
  EXPECT_EQ(ran, 0);
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(button.getScaleY(), 0.5f);
  EXPECT_EQ(ran, 1);
  stepSeconds(1.0);
  EXPECT_EQ(ran, 1);
}

TEST_F(ScreenPieces, PressActionMayRemoveTheButton) {
  auto button = engine::Node::create();
  std::weak_ptr<engine::Node> watch = button;
  scene_->addChild(button);
  engine::Node* raw = button.get();
  button.reset();
  pressButton(*raw, {{1.2f, 0.8f, 0.15}, {1.f, 1.f, 0.15}}, [raw] { raw->removeFromParent(); });
  stepSeconds(0.3);
  EXPECT_TRUE(watch.expired());
  stepSeconds(0.1);
}

TEST_F(ScreenPieces, PopupRoutesTouchesFromOpeningUntilItHasClosed) {
  engine::Node& layer = add();
  PopupSlide popup(&layer, {320, 2000}, {320, 568});
  EXPECT_EQ(layer.getPosition(), engine::Vec2(320, 2000)) << "parked out of sight at once";
  const PopupSlide::Motion motion{0.5, engine::EaseCurve::BackOut, 0.3f};
  bool opened = false;
  popup.open(motion, [&] { opened = true; });
  EXPECT_TRUE(popup.isOpen());
  stepSeconds(0.5);
  EXPECT_TRUE(opened);
  EXPECT_EQ(layer.getPosition(), engine::Vec2(320, 568));
  popup.close(motion);
  stepSeconds(0.25);
  EXPECT_TRUE(popup.isOpen()) << "still sliding out";
  stepSeconds(0.25);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(layer.getPosition(), engine::Vec2(320, 2000));
}

TEST_F(ScreenPieces, OpeningDuringTheCloseSlideKeepsThePopupOpen) {
  engine::Node& layer = add();
  PopupSlide popup(&layer, {320, 2000}, {320, 568});
  const PopupSlide::Motion motion{0.5, engine::EaseCurve::ExpoOut, 0.3f};
  popup.open(motion);
  stepSeconds(0.5);
  popup.close(motion);
  stepSeconds(0.2);
  popup.open(motion);
  stepSeconds(1.0);
  EXPECT_TRUE(popup.isOpen()) << "the interrupted close never cleared the flag";
  EXPECT_EQ(layer.getPosition(), engine::Vec2(320, 568));
  EXPECT_EQ(layer.getNumberOfRunningActions(), 0u);
}

TEST_F(ScreenPieces, FullScreenLayerSitsAtItsCornerAndScalesAboutItsCentre) {
  // The fixture's visible area is 640 x 1136.
  const NodeSet nodes = buildNodes(*scene_, {fullScreenLayerRow("pop-up", {10, 20}, 1.f, 5)});
  engine::Node* layer = nodes["pop-up"];
  EXPECT_EQ(layer->getLocalZOrder(), 5);
  EXPECT_EQ(layer->getBoundingBox(), (engine::Rect{10, 20, 640, 1136}));
  layer->setScale(0.5f);
  EXPECT_EQ(layer->getBoundingBox(), (engine::Rect{170, 304, 320, 568}));
  EXPECT_EQ(fullScreenLayerPosition({10, 1020}), (engine::Vec2{330, 1588}));
}

}  // namespace

namespace {

TEST_F(ScreenPieces, AGrowingPopupScalesInWhereItStandsAndParksAtOnce) {
  engine::Node& layer = add();
  layer.setPosition(320, 568);
  PopupSlide popup = PopupSlide::growing(&layer, 0.5f);
  EXPECT_EQ(layer.getScaleX(), 0.f) << "closed at once";
  const PopupSlide::Motion motion{0.4, engine::EaseCurve::ElasticInOut, 0.3f};
  bool opened = false;
  popup.open(motion, [&] { opened = true; });
  EXPECT_TRUE(popup.isOpen());
  stepSeconds(0.4);
  EXPECT_TRUE(opened);
  EXPECT_FLOAT_EQ(layer.getScaleX(), 0.5f);
  EXPECT_EQ(layer.getPosition(), engine::Vec2(320, 568)) << "it does not move";
  popup.close(motion);
  stepSeconds(0.2);
  EXPECT_TRUE(popup.isOpen()) << "still shrinking";
  popup.park();
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(layer.getScaleX(), 0.f);
  EXPECT_EQ(layer.getNumberOfRunningActions(), 0u) << "the close under way is stopped";
}

TEST_F(ScreenPieces, ADismissedPopupLetsTouchesGoAtOnceWhileItShrinksAway) {
  engine::Node& layer = add();
  PopupSlide popup = PopupSlide::growing(&layer, 0.5f);
  const PopupSlide::Motion motion{0.4, engine::EaseCurve::Linear, 0.3f};
  popup.open(motion);
  stepSeconds(0.4);
  popup.dismiss(motion);
  EXPECT_FALSE(popup.isOpen()) << "closed for touches from the first moment";
  stepSeconds(0.2);
  EXPECT_GT(layer.getScaleX(), 0.f) << "still on its way out";
  stepSeconds(0.2);
  EXPECT_EQ(layer.getScaleX(), 0.f);
}

}  // namespace

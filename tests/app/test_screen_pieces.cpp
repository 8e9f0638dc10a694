// The pieces every screen shares: the touch lock, the button press, the pop-up slide, the
// more-coins pop-up and the top bar.
#include <gtest/gtest.h>

#include <memory>

#include "app/button_press.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/more_coins_popup.h"
#include "app/node_table.h"
#include "app/popup_slide.h"
#include "app/top_bar.h"
#include "app/touch_lock.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "tests/common/headless_fixture.h"

namespace {

// Gives each test a fresh empty scene. The pieces under test act on nodes in that scene, and time
// moves only when a test steps it, so each check lands on a known moment of an animation.
class ScreenPieces : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene_ = &runEmptyScene();
  }
  // The reference is taken before the move, because the moved pointer is empty afterwards. The
  // scene then owns the node, so the reference is good only while the node stays in the tree.
  engine::Node& add() {
    auto node = engine::Node::create();
    engine::Node& ref = *node;
    scene_->addChild(std::move(node));
    return ref;
  }
  engine::Scene* scene_ = nullptr;
};

// Both waits start together, so they overlap rather than add up: at 0.5 s the short one is over,
// and 0.5 + 1.5 = 2.0 s is the end of the long one.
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

// The squeeze is relative to the button's own scale: 0.5 x 0.9 = 0.45 after 0.1 s, then back to
// 0.5 at 0.2 s, where the action runs. The extra second would show a second run.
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

// Dropping the local pointer leaves the scene as the only owner, so the action's removal destroys
// the button while its own press is finishing. The last step runs after that and would expose any
// later use of the dead node.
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

// The open flag covers the whole time on screen: it is set as soon as open is called and falls
// only when the close slide ends, here 0.25 + 0.25 = 0.5 s after close.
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

// The close is cut off 0.2 s into its 0.5 s. Stepping a full second passes both the 0.3 s it had
// left and the new opening, so a surviving end-of-close callback would have cleared the flag by
// then.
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
  // Halving keeps the centre at (10 + 320, 20 + 568) = (330, 588), so the corner moves to (330 -
  // 160, 588 - 284) = (170, 304).
  EXPECT_EQ(layer->getBoundingBox(), (engine::Rect{170, 304, 320, 568}));
  // The position is the centre, that is the corner plus half the visible area: 10 + 320 = 330 and
  // 1020 + 568 = 1588.
  EXPECT_EQ(fullScreenLayerPosition({10, 1020}), (engine::Vec2{330, 1588}));
}

}  // namespace

namespace {

// In this mode closed means scale 0 and open means the scale handed to growing, while the position
// is left alone.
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
  // Parking halfway through the 0.4 s close must do at once what the end of the close would do,
  // and also stop the running action, which would otherwise go on changing the scale.
  popup.park();
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(layer.getScaleX(), 0.f);
  EXPECT_EQ(layer.getNumberOfRunningActions(), 0u) << "the close under way is stopped";
}

// Unlike close, dismiss drops the open flag first and animates afterwards, so touches are free
// during the 0.4 s in which the layer is still visible.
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

namespace {

// The more-coins content places its buttons from its own table in each look, scaled by the
// screen's axis factors; a screen without the unlock look keeps the coin look.
TEST_F(ScreenPieces, MoreCoinsPopupPlacesItsButtonsFromTheTableOfItsLook) {
  // The two axis factors differ so that a swapped axis shows: (320, 385) becomes (320 x 2, 385 x
  // 0.5) = (640, 192.5).
  const ScaleFactors f{.SX = 2.f, .SY = 0.5f, .S = 1.25f};
  // The set starts with the parent layer only. The build adds its own rows to it, which is why the
  // checks below can look up the coins names here.
  NodeSet nodes = buildNodes(*scene_, {{.name = "layer"}});
  MoreCoinsPopup withUnlock;
  withUnlock.build(*scene_, {.layer = "layer", .coins = {{320, 385}, {563, 780}},
                             .unlock = MoreCoinsPlaces{{320, 365}, {560, 803}}}, f, nodes);
  EXPECT_EQ(withUnlock.watch()->getPosition(), (engine::Vec2{640, 192.5f})) << "built in the coin look";
  EXPECT_EQ(withUnlock.close()->getScaleX(), 0.f) << "the screen reveals the close button";
  EXPECT_EQ(withUnlock.dim(), nullptr);

  struct Case {
    MoreCoinsLook look;
    const char* panel;
    bool itemShown;
    engine::Vec2 watch, close;
  };
  // Unlock comes first because the pop-up is built in the coin look, so each show really switches
  // the look. It also leaves an item picture behind for the check after the loop.
  const Case cases[] = {
      {MoreCoinsLook::Unlock, "MoreCoinPopup_1.png", true, {640, 182.5f}, {1120, 401.5f}},
      {MoreCoinsLook::Coins, "MoreCoinPopup.png", false, {640, 192.5f}, {1126, 390}},
  };
  for (const Case& c : cases) {
    withUnlock.show(c.look, "PlayAreaSubThumb_3_9.png");
    EXPECT_EQ(nodes.sprite("coins.bg")->getFileName(), c.panel);
    EXPECT_EQ(nodes["coins.item"]->isVisible(), c.itemShown);
    EXPECT_EQ(nodes["coins.rays"]->isVisible(), c.itemShown);
    EXPECT_EQ(withUnlock.watch()->getPosition(), c.watch);
    EXPECT_EQ(withUnlock.close()->getPosition(), c.close);
  }
  EXPECT_EQ(nodes.sprite("coins.item")->getFileName(), "PlayAreaSubThumb_3_9.png")
      << "the coin look leaves the last item's picture hidden";

  // Without unlock places the rays node is not built and its lookup answers null. The dim node
  // exists on request only and starts fully transparent.
  NodeSet plain = buildNodes(*scene_, {{.name = "layer"}});
  MoreCoinsPopup coinsOnly;
  coinsOnly.build(*scene_, {.layer = "layer", .coins = {{315, 385}, {560, 772}}, .dim = true}, f, plain);
  EXPECT_EQ(plain["coins.rays"], nullptr);
  ASSERT_NE(coinsOnly.dim(), nullptr);
  EXPECT_EQ(coinsOnly.dim()->getOpacity(), 0);
  // Asking for the unlock look must fall back to the coin panel and the coin table: (560, 772)
  // gives (1120, 386).
  coinsOnly.show(MoreCoinsLook::Unlock, "PlayAreaSubThumb_3_9.png");
  EXPECT_EQ(plain.sprite("coins.bg")->getFileName(), "MoreCoinPopup.png");
  EXPECT_EQ(coinsOnly.close()->getPosition(), (engine::Vec2{1120, 386}));
}

// The top bar's rows keep the level screen's profile between the left buttons and the coin
// panel, so the coin panel is drawn over it as before.
TEST_F(ScreenPieces, TopBarPutsTheScreensOwnRowsBetweenItsButtonsAndTheCoins) {
  // The rows are plain data in drawing order, so no scene is needed. The indexes used below rely
  // on exactly one screen row being passed in.
  const std::vector<NodeRow> rows =
      topBarRows({.bar = "bar", .second = {"settings", "LS_SettingBtn.png"}}, 2.f,
                 {{.name = "profile", .parent = "bar"}});
  std::vector<std::string> names;
  for (const NodeRow& row : rows) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"back", "settings", "profile", kTopBarCoinPanel, kTopBarCoins,
                                             kTopBarCoinAdd}));
  EXPECT_EQ(rows[0].parent, "bar");
  EXPECT_EQ(rows[4].text, std::to_string(TotalCoin));
  // The factor of 2 must not be set on the balance as well, or it would multiply with the panel's
  // own.
  EXPECT_EQ(rows[4].scale, 1.f) << "the balance takes the panel's scale only";
  EXPECT_EQ(rows[5].scale, 2.f);
}

}  // namespace

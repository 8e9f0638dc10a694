/*
 * Checks the Crosslyn ad bridge in both directions. Host callbacks are invoked by name and must
 * reach the one registered reward listener, while static calls must leave the fake host with a
 * record of class, method, signature and arguments. takeCalls empties that record, so tests that
 * index into it call it once after launch to start from zero. The design-to-pixel conversion is a
 * plain function tested without a launch, and the bridge test expects its numbers again in the
 * arguments sent out. The last two tests cover banner fitting, which re-anchors a layer without
 * moving it.
 */
#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "ads/ad_sponsor.h"
#include "ads/crosslyn.h"
#include "app/game_application.h"
#include "app/game_globals.h"
#include "app/host_classes.h"
#include "engine/host_bridge.h"
#include "engine/layer.h"
#include "tests/common/game/app_fixture.h"

namespace {

// Counts each callback apart, so a test sees which event arrived and how often. It has no
// unregistering code of its own: the clearing that the lifetime test relies on must come from the
// listener base or from Crosslyn.
struct CountingListener : CrosslynRewardListener {
  int loaded = 0, failed = 0, earned = 0;
  void onRewardAdLoaded() override { ++loaded; }
  void onRewardAdFailedToLoad() override { ++failed; }
  void onUserEarnedReward() override { ++earned; }
};

using CrosslynTest = AppTest;

TEST_F(CrosslynTest, CallbacksGoToTheLastRegisteredListenerOnly) {
  launch();
  CountingListener first, second;
  Crosslyn::setCrosslynRewardListener(&first);
  Crosslyn::setCrosslynRewardListener(&second);
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  engine::hostCallbacks().invoke("CrosslynOnRewardAdFailedToLoad", {});
  EXPECT_EQ(first.earned, 0);
  EXPECT_EQ(second.earned, 1);
  EXPECT_EQ(second.failed, 1);

  // With no listener left the host may still call back; the count staying at 1 shows the event is
  // dropped.
  Crosslyn::removeCrosslynRewardListener();
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  EXPECT_EQ(second.earned, 1);
}

TEST_F(CrosslynTest, LoadedCallbackSetsLockManageWithOrWithoutAListener) {
  launch();
  engine::hostCallbacks().invoke("CrosslynOnRewardADLoaded", {});
  EXPECT_TRUE(LockManage);
  // Cleared by hand, or the second check would pass on the value the first callback left.
  LockManage = false;
  CountingListener l;
  Crosslyn::setCrosslynRewardListener(&l);
  engine::hostCallbacks().invoke("CrosslynOnRewardADLoaded", {});
  EXPECT_TRUE(LockManage);
  EXPECT_EQ(l.loaded, 1);
}

TEST_F(CrosslynTest, AListenerThatGoesAwayTakesItsRegistrationWithIt) {
  launch();
  {
    // The inner scope ends this listener's life while it is still the registered one.
    CountingListener gone;
    Crosslyn::setCrosslynRewardListener(&gone);
  }
  EXPECT_EQ(Crosslyn::rewardListener(), nullptr);
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});  // must not touch it

  // A destroyed listener that was not the registered one leaves the registration alone.
  CountingListener kept;
  Crosslyn::setCrosslynRewardListener(&kept);
  { CountingListener other; }
  EXPECT_EQ(Crosslyn::rewardListener(), &kept);
}

TEST(IconAdRect, ConvertsDesignUnitsToDevicePixels) {
  struct {
    const char* name;
    float x, y, w, h;
    engine::Size frame, visible;
    // Left, top, width and height. Input x and y are the box's centre with y counted upwards,
    // output is the top left corner with y counted downwards, fractions cut off. For "phone": left
    // (130 - 50) * 1.6875 = 135, top (1386.6667 - 110 - 50) * 1.6875 = 2070, side 168.75 becomes
    // 168.
    IconAdPixels px;
  } cases[] = {
      // 1080 x 2340: 1.6875 pixels per design unit.
      {"phone", 130, 110, 100, 100, {1080, 2340}, {640, 1386.6667f}, {135, 2070, 168, 168}},
      {"phone hide", 0, 0, 0, 0, {1080, 2340}, {640, 1386.6667f}, {0, 2340, 0, 0}},
      {"design", 320, 568, 100, 100, {640, 1136}, {640, 1136}, {270, 518, 100, 100}},
      // 1536 x 2048: the visible width grows to 852.
      {"tablet", 426, 568, 200, 100, {1536, 2048}, {852, 1136}, {587, 933, 360, 180}},
      {"not fitted", 130, 110, 100, 100, {1080, 2340}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(iconAdPixelRect(c.x, c.y, c.w, c.h, c.frame, c.visible), c.px) << c.name;
  }
  // Far outside int range saturates instead of overflowing.
  const IconAdPixels huge = iconAdPixelRect(1e30f, 0, 1e30f, 0, {1080, 2340}, {640, 1386.6667f});
  // Converting a float that does not fit into an int is undefined in C++, so the value has to be
  // clamped first. The bound only asks for something near the int maximum of 2147483647.
  EXPECT_GT(huge.width, 2000000000);
}

TEST_F(CrosslynTest, BridgeCallsUseTheirMethodsAndSignatures) {
  launch({1080, 2340});
  // Drops whatever the launch sent, so that calls[0] is showIconAd.
  host().takeCalls();
  Crosslyn::showIconAd(130, 110, 100, 100);
  Crosslyn::hideIconAd();
  Crosslyn::showRectangleBanner(1);
  Crosslyn::showRewardAds();
  AdSponsor::RateGame();
  AdSponsor::AppOpenMethod();
  AdSponsor::showVideoSponsorAds();
  const auto calls = host().takeCalls();
  // An assertion that stops the test, since the lines below index up to calls[6].
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].cls, kCrosslynBridgeClass);
  EXPECT_EQ(calls[0].method, "showIconAd");
  EXPECT_EQ(calls[0].signature, "(IIII)V");
  ASSERT_EQ(calls[0].args.size(), 4u);
  // The same input as the "phone" row of the conversion table, so the same 135 and 2070.
  EXPECT_EQ(std::get<int>(calls[0].args[0]), 135);
  EXPECT_EQ(std::get<int>(calls[0].args[1]), 2070);
  // Hiding sends an empty box at design (0, 0). That is the bottom left corner, which lies 2340
  // pixels below the top.
  EXPECT_EQ(std::get<int>(calls[1].args[1]), 2340);
  EXPECT_EQ(std::get<int>(calls[1].args[2]), 0);
  EXPECT_EQ(calls[2].method, "showRectangleBanner");
  EXPECT_EQ(calls[2].signature, "(I)V");
  EXPECT_EQ(std::get<int>(calls[2].args[0]), 1);
  EXPECT_EQ(calls[3].method, "RewardVideoAD");
  // AdSponsor calls go to the host activity's class, not to the Crosslyn bridge class.
  EXPECT_EQ(calls[4].cls, kHostActivityClass);
  EXPECT_EQ(calls[4].method, "Review_Popup");
  EXPECT_EQ(calls[5].method, "AppOpenMethod");
  EXPECT_EQ(calls[6].method, "showVideoSponsorAdsMethod");
}

TEST_F(CrosslynTest, BannerFittingAnchorsTheLayerAndHidesTheSdkBanner) {
  launch();
  auto layer = engine::Layer::create();
  // A scale other than 1, so that the reset to 1 can be seen.
  layer->setScaleY(0.7f);
  host().takeCalls();
  // Taken before the fitting, because changing the anchor or the scale alone could shift where the
  // layer's corner lands.
  const engine::Vec2 corner = layer->convertToWorldSpace({0, 0});
  GameApplication::GetBannerHeight(layer.get());
  EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0.5f, 0.f}));
  EXPECT_EQ(layer->getScaleY(), 1.f);
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), corner) << "anchored in place, not moved";
  const auto calls = host().takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "hideBanner");
}

TEST_F(CrosslynTest, BannerFittingKeepsTheScreenInPlaceAndSqueezesAboutTheBottomCentre) {
  launch();
  auto root = engine::Layer::create();
  const engine::Size size = root->getContentSize();
  GameApplication::GetBannerHeight(root.get());
  const engine::Rect box = root->getBoundingBox();
  EXPECT_FLOAT_EQ(box.origin.x, 0.f);
  EXPECT_FLOAT_EQ(box.origin.y, 0.f);
  EXPECT_FLOAT_EQ(box.size.width, size.width);
  // A second call (the screens repeat it every second) moves nothing.
  GameApplication::GetBannerHeight(root.get());
  EXPECT_FLOAT_EQ(root->getBoundingBox().origin.x, 0.f);
  // A squeeze keeps the bottom edge and the horizontal centre.
  root->setScaleY(0.8f);
  const engine::Rect squeezed = root->getBoundingBox();
  EXPECT_FLOAT_EQ(squeezed.origin.y, 0.f);
  EXPECT_FLOAT_EQ(squeezed.size.height, size.height * 0.8f);
  // The anchor (0.5, 0) is the fixed point of the scaling, so 0.8 lowers the top edge and leaves
  // the bottom at 0 and the centre at half the width.
  EXPECT_FLOAT_EQ(squeezed.midX(), size.width * 0.5f);
}

}  // namespace

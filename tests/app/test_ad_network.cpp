/*
 * Plays the host's part by invoking the callbacks an ad SDK would, then checks the globals, stored
 * keys, recorded host calls and vertical scale of the running scene. Banner clicks add up until
 * the third one disables the banner for a period; a dismissal or a received banner during that
 * period starts a per-frame check that ends it. A received banner otherwise squeezes the scene to
 * make room for its height. Fixture tests launch the game before invoking a callback, and move the
 * clock by hand so that period ends fall on exact milliseconds. The last test calls the squeeze
 * formula directly and needs no game.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_network.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "engine/debug_log.h"
#include "engine/host_bridge.h"
#include "tests/common/game/app_fixture.h"

namespace {

class AdNetworkTest : public AppTest {
 protected:
  // The argument "1" marks the event as a banner's; the same callbacks with "3" must leave the
  // state alone, as the rewarded test shows.
  void bannerEvent(const char* callback) { engine::hostCallbacks().invoke(callback, {"1"}); }
  int hostCalls(const std::string& method) {
    // Reads the recorded calls without taking them, so repeated counts within a test are
    // cumulative.
    const auto& calls = host().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const auto& c) { return c.method == method; }));
  }
  AdNetwork& ads() { return *AdNetwork::getInstance(); }
};

TEST_F(AdNetworkTest, ThirdBannerClickStartsAThreeMinutePeriod) {
  launch();
  bannerEvent("adViewWillPresentScreen");
  bannerEvent("adViewWillPresentScreen");
  EXPECT_EQ(TapBannerAds, 2);
  EXPECT_TRUE(isAdmobEnable);
  EXPECT_EQ(hostCalls("hideBannerAd"), 0);

  // Read before the third click because the end of the period is compared to the millisecond: now
  // + 180000.
  const long long now = clock().nowMillis();
  bannerEvent("adViewWillPresentScreen");
  EXPECT_EQ(TapBannerAds, 0);
  EXPECT_FALSE(isAdmobEnable);
  EXPECT_FALSE(store().getBool("isAdmobEnable"));
  EXPECT_EQ(nextAdmobSeconds, 180000);
  EXPECT_EQ(nextAdmobTime, now + 180000);
  EXPECT_EQ(hostCalls("hideBannerAd"), 1);
  EXPECT_EQ(runningScene()->getScaleY(), 1.f);

  // The counter starts again and is not saved: two clicks after a relaunch do nothing more.
  bannerEvent("adViewWillPresentScreen");
  relaunch();
  EXPECT_EQ(TapBannerAds, 0);
  EXPECT_FALSE(isAdmobEnable);  // the period survives the restart
}

TEST_F(AdNetworkTest, PerFrameCheckReEnablesTheBannerWhenThePeriodEnds) {
  launch();
  for (int i = 0; i < 3; ++i) bannerEvent("adViewWillPresentScreen");
  bannerEvent("adViewDidDismissScreen");
  ASSERT_TRUE(ads().isAdmobDisableCheckRunning());

  // One millisecond short of the 180000 period, so the frame must leave the banner disabled; the
  // next millisecond reaches the end exactly, and that already counts as over.
  clock().advance(179999);
  stepFrame();
  EXPECT_FALSE(isAdmobEnable);
  EXPECT_TRUE(ads().isAdmobDisableCheckRunning());

  clock().advance(1);
  stepFrame();
  EXPECT_TRUE(isAdmobEnable);
  EXPECT_TRUE(store().getBool("isAdmobEnable"));
  EXPECT_EQ(nextAdmobSeconds, 0);
  // The end time is stored as text, unlike the boolean beside it, so it has to be read back with
  // getString.
  EXPECT_EQ(store().getString("nextAdmobTime"), "0");
  EXPECT_EQ(hostCalls("hideBannerAppLovin"), 1);
  EXPECT_FALSE(ads().isAdmobDisableCheckRunning());
  EXPECT_EQ(runningScene()->getScaleY(), 1.f);
}

TEST_F(AdNetworkTest, DismissWhileEnabledStartsNoCheck) {
  launch();
  bannerEvent("adViewDidDismissScreen");
  EXPECT_FALSE(ads().isAdmobDisableCheckRunning());
}

TEST_F(AdNetworkTest, ReceivedBannerSqueezesByTheReportedHeight) {
  launch({1080, 2340});
  // Kind 1 stores the height only.
  engine::hostCallbacks().invoke("bannerAdScaleGet", {"1", "234"});
  EXPECT_FLOAT_EQ(ads().admobBannerHeight, 234.f);
  // Longer than the 1 s squeeze, so one started by the height report alone would have shown by
  // now.
  stepSeconds(1.1);
  EXPECT_EQ(runningScene()->getScaleY(), 1.f);

  // Emptied first so that the counts below cover just the two receive events: both log the current
  // scale, but only the first sets a new one.
  engine::clearDebugLog();
  bannerEvent("admobAdReceive");
  bannerEvent("admobAdReceive");  // same value: no second squeeze
  const auto lines = engine::takeDebugLogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("set View Scale", 0) == 0; }),
            1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Cur View Scale", 0) == 0; }),
            2);
  // 1 - 234 / 2340 = 0.9, stored at once while the scene is still moving towards it.
  EXPECT_FLOAT_EQ(store().getFloat("AdScale"), 0.9f);

  // The squeeze runs over 1 s.
  stepSeconds(0.5);
  EXPECT_GT(runningScene()->getScaleY(), 0.9f);
  EXPECT_LT(runningScene()->getScaleY(), 1.f);
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(runningScene()->getScaleX(), 1.f);

  // A failed banner puts the screen back.
  engine::hostCallbacks().invoke("bannerAdScaleFaild", {});
  stepSeconds(1.1);
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.f);
  EXPECT_FLOAT_EQ(store().getFloat("AdScale"), 1.f);
}

TEST_F(AdNetworkTest, EchoedSqueezeLinesGoToStandardErrorOnly) {
  // The desktop game echoes its debug log; its standard output is for nothing but --help.
  launch({1080, 2340});
  engine::hostCallbacks().invoke("bannerAdScaleGet", {"1", "234"});
  engine::setDebugLogEcho(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bannerEvent("admobAdReceive");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // The echo is a global switch, so it goes off before the expectations and does not carry over
  // into later tests.
  engine::setDebugLogEcho(false);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("set View Scale"), std::string::npos) << err;
}

TEST_F(AdNetworkTest, BannerReceivedWhileDisabledIsHiddenAndLeavesTheScreenUnsqueezed) {
  launch({1080, 2340});
  engine::hostCallbacks().invoke("bannerAdScaleGet", {"1", "234"});
  // Set directly instead of through three clicks, so the single hideBannerAd call below can come
  // only from the received banner.
  isAdmobEnable = false;
  bannerEvent("admobAdReceive");
  EXPECT_EQ(hostCalls("hideBannerAd"), 1);
  EXPECT_EQ(store().getFloat("AdScale"), 1.f);
  EXPECT_EQ(runningScene()->getScaleY(), 1.f);
  EXPECT_TRUE(ads().isAdmobDisableCheckRunning());
}

TEST_F(AdNetworkTest, RewardedPresentationChangesNothing) {
  launch();
  const float music = audio().getBackgroundMusicVolume();
  engine::hostCallbacks().invoke("adViewWillPresentScreen", {"3"});
  engine::hostCallbacks().invoke("adViewDidDismissScreen", {"3"});
  EXPECT_EQ(TapBannerAds, 0);
  EXPECT_EQ(audio().getBackgroundMusicVolume(), music);
  EXPECT_FALSE(ads().isAdmobDisableCheckRunning());
}

TEST_F(AdNetworkTest, FullScreenAdCloseRecordsTheTimeInSeconds) {
  launch();
  // Not a whole number of seconds, so the stored value also depends on the division dropping the
  // remainder.
  clock().advance(12345);
  engine::hostCallbacks().invoke("fulladCloseAnroid", {});
  EXPECT_EQ(store().getInt("AdCounter"), static_cast<int>(clock().nowMillis() / 1000));
}

TEST_F(AdNetworkTest, RelaunchDropsTheCheckAndCanStartItAgain) {
  launch();
  for (int i = 0; i < 3; ++i) bannerEvent("adViewWillPresentScreen");
  bannerEvent("adViewDidDismissScreen");
  relaunch();
  // The disabled period outlives the relaunch but the check does not; another dismissal has to
  // start it before a frame can end the period.
  EXPECT_FALSE(ads().isAdmobDisableCheckRunning());
  bannerEvent("adViewDidDismissScreen");
  EXPECT_TRUE(ads().isAdmobDisableCheckRunning());
  clock().advance(180000);
  stepFrame();
  EXPECT_TRUE(isAdmobEnable);
}

TEST(BannerSqueeze, StaysWithinZeroAndOne) {
  struct {
    // Heights from 0 up to just below the screen's give 1 - height / screen, down to about 0.0004
    // for 2339 of 2340. A banner as tall as the screen, a negative height, or a screen height of
    // zero or less gives 1, meaning no squeeze.
    float height, screen, scale;
  } cases[] = {{0, 2340, 1}, {234, 2340, 0.9f}, {2339, 2340, 1 - 2339.f / 2340}, {2340, 2340, 1},
               {100, 0, 1},  {100, -1, 1},     {-1, 2340, 1}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(bannerSqueeze(c.height, c.screen), c.scale) << c.height << " " << c.screen;
  }
}

}  // namespace

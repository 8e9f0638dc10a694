// The desktop host calls back in the order a phone does, at the frames a phone would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/banner_band.h"
#include "desktop/desktop_host.h"
#include "engine/host_bridge.h"

namespace {

using desktop::DesktopHost;
using desktop::HostOverlay;

const char* const kCallbacks[] = {
    "bannerAdScaleGet", "admobAdReceive", "adViewWillPresentScreen", "adViewDidDismissScreen",
    "fulladCloseAnroid", "openadCloseAnroid", "rewardAdShowDone", "rewardAdShowFailed",
    "soundOn", "soundOff", "CrosslynOnRewardADLoaded", "CrosslynOnRewardAdFailedToLoad",
    "CrosslynOnUserEarnedReward"};

// Short delays so a test runs a handful of frames; the real ones are seconds.
desktop::HostTimings quick() {
  desktop::HostTimings t;
  t.interstitialLoad = 2;
  t.rewardedLoad = 3;
  t.iconLoad = 1;
  t.bannerLoad = 1000;  // kept out of the way unless a test waits for it
  t.rewardedVideo = 5;
  t.sponsorVideo = 5;
  return t;
}

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::hostCallbacks().clear();
    for (const char* name : kCallbacks) {
      engine::hostCallbacks().on(name, [this, name](const std::vector<std::string>& args) {
        std::string line = name;
        for (const std::string& a : args) line += " " + a;
        got_.push_back(line);
        return std::string();
      });
    }
  }
  void TearDown() override { engine::hostCallbacks().clear(); }

  // What the game received since the last look, delivered as the next frame would.
  std::vector<std::string> delivered() {
    engine::hostCallbacks().drain();
    std::vector<std::string> out;
    out.swap(got_);
    return out;
  }
  static void frames(DesktopHost& h, int n) {
    for (int i = 0; i < n; ++i) h.advanceFrame();
  }
  static std::optional<std::string> call(DesktopHost& h, const std::string& method,
                                         const std::string& sig = "()V",
                                         std::vector<engine::HostArg> args = {}) {
    return h.callStatic("org/example/Host", method, sig, args);
  }

  std::vector<std::string> got_;
};

using Lines = std::vector<std::string>;

TEST_F(DesktopHostTest, InterstitialMutesThenReportsClosingAndLoadsAgain) {
  DesktopHost host({1080, 2340}, true, quick());
  EXPECT_EQ(call(host, "isLoadinterstitialAd", "()Ljava/lang/String;"), "NO");
  call(host, "interstitialAd");  // nothing loaded yet: nothing shows
  EXPECT_EQ(host.overlay(), HostOverlay::None);

  frames(host, 2);
  EXPECT_EQ(call(host, "isLoadinterstitialAd", "()Ljava/lang/String;"), "YES");
  delivered();
  call(host, "interstitialAd");
  EXPECT_EQ(host.overlay(), HostOverlay::Interstitial);
  EXPECT_EQ(delivered(), (Lines{"adViewWillPresentScreen 2"}));
  EXPECT_EQ(call(host, "isLoadinterstitialAd", "()Ljava/lang/String;"), "NO");

  EXPECT_TRUE(host.tap({540, 100}));  // the ad covers the game: no tap gets through
  EXPECT_EQ(host.overlay(), HostOverlay::Interstitial);
  EXPECT_TRUE(host.press("close"));
  EXPECT_EQ(host.overlay(), HostOverlay::None);
  EXPECT_EQ(delivered(), (Lines{"adViewDidDismissScreen 2", "fulladCloseAnroid"}));

  frames(host, 2);
  EXPECT_EQ(call(host, "isLoadinterstitialAd", "()Ljava/lang/String;"), "YES");
}

TEST_F(DesktopHostTest, WatchedRewardedVideoPaysBeforeItCloses) {
  DesktopHost host({1080, 2340}, true, quick());
  frames(host, 3);
  EXPECT_EQ(delivered(), (Lines{"CrosslynOnRewardADLoaded"}));

  call(host, "RewardVideoAD");
  EXPECT_EQ(host.overlay(), HostOverlay::RewardedVideo);
  frames(host, 4);
  EXPECT_EQ(delivered(), (Lines{"soundOff"}));  // still playing: no reward yet
  frames(host, 1);
  EXPECT_EQ(delivered(), (Lines{"CrosslynOnUserEarnedReward", "rewardAdShowDone"}));
  EXPECT_FALSE(host.press("skip"));  // over: only close remains
  EXPECT_TRUE(host.press("close"));
  EXPECT_EQ(delivered(), (Lines{"soundOn"}));

  // The next video loads a few seconds later.
  frames(host, 2);
  EXPECT_TRUE(delivered().empty());
  frames(host, 1);
  EXPECT_EQ(delivered(), (Lines{"CrosslynOnRewardADLoaded"}));
}

TEST_F(DesktopHostTest, SkippedRewardedVideoPaysNothing) {
  DesktopHost host({1080, 2340}, true, quick());
  frames(host, 3);
  delivered();
  call(host, "RewardVideoAD");
  frames(host, 2);
  EXPECT_TRUE(host.press("skip"));
  frames(host, 10);
  const Lines got = delivered();
  EXPECT_EQ(got, (Lines{"soundOff", "soundOn", "CrosslynOnRewardADLoaded"}));

  // The back key skips too.
  call(host, "RewardVideoAD");
  EXPECT_TRUE(host.backKey());
  frames(host, 10);
  EXPECT_EQ(delivered(), (Lines{"soundOff", "soundOn", "CrosslynOnRewardADLoaded"}));
}

TEST_F(DesktopHostTest, RewardedVideoWithoutALoadedOneFailsToLoad) {
  DesktopHost host({1080, 2340}, false, quick());
  frames(host, 10);  // offline: nothing loads
  call(host, "RewardVideoAD");
  EXPECT_EQ(host.overlay(), HostOverlay::None);
  EXPECT_EQ(delivered(), (Lines{"CrosslynOnRewardAdFailedToLoad"}));
  host.setNetwork(true);
  frames(host, 1);
  EXPECT_EQ(delivered(), (Lines{"CrosslynOnRewardADLoaded"}));
}

TEST_F(DesktopHostTest, AnswersQueriesAndSkipsWhatAPhoneDoesNotHave) {
  DesktopHost host({1080, 2340}, true, quick());
  EXPECT_EQ(call(host, "NetworkisConnected", "()Z"), "true");
  host.setNetwork(false);
  EXPECT_EQ(call(host, "NetworkisConnected", "()Z"), "false");
  host.setNetwork(true);
  EXPECT_EQ(call(host, "bannerHeight", "()Ljava/lang/String;"), "150");  // 50 dp at 3 px per dp
  EXPECT_EQ(call(host, "noSuchMethod"), std::nullopt);
  EXPECT_EQ(call(host, "NetworkisConnected", "()V"), std::nullopt);  // wrong signature
  frames(host, 1);
  EXPECT_EQ(call(host, "isIconLoaded", "()Ljava/lang/String;"), "YES");
}

TEST_F(DesktopHostTest, QuitDialogQuitsOnlyOnYes) {
  DesktopHost host({1080, 2340}, true, quick());
  call(host, "AlertDialougeBox", "(I)V", {0});
  ASSERT_EQ(host.overlay(), HostOverlay::QuitDialog);
  EXPECT_TRUE(host.backKey());  // back answers no
  EXPECT_FALSE(host.quitRequested());
  call(host, "AlertDialougeBox", "(I)V", {0});
  EXPECT_TRUE(host.press("no"));
  EXPECT_FALSE(host.quitRequested());
  call(host, "AlertDialougeBox", "(I)V", {0});
  EXPECT_TRUE(host.press("yes"));
  EXPECT_TRUE(host.quitRequested());
}

TEST_F(DesktopHostTest, FirstBannerReportsItsSizeThenArrivesAndCountsClicks) {
  desktop::HostTimings t = quick();
  t.bannerLoad = 2;
  t.rewardedLoad = 1000;
  DesktopHost host({1080, 2340}, true, t);
  frames(host, 2);
  EXPECT_EQ(delivered(), (Lines{"bannerAdScaleGet 1 150", "admobAdReceive 1"}));
  EXPECT_TRUE(host.tap({540, 75}));  // on the banner at the top
  EXPECT_FALSE(host.tap({540, 1000}));
  EXPECT_EQ(delivered(), (Lines{"adViewWillPresentScreen 1", "adViewDidDismissScreen 1"}));

  // Taken away by the game: the second network's banner shows and reports its size, and the
  // first comes back only after the game hides the second.
  call(host, "hideBannerAd");
  frames(host, 5);
  EXPECT_EQ(delivered(), (Lines{"bannerAdScaleGet 2 150"}));
  call(host, "hideBannerAppLovin");
  frames(host, 2);
  EXPECT_EQ(delivered(), (Lines{"bannerAdScaleGet 1 150", "admobAdReceive 1"}));
}

TEST_F(DesktopHostTest, IconAdIsDrawnAtTheRectangleItIsGiven) {
  DesktopHost host({1080, 2340}, true, quick());
  frames(host, 1);
  call(host, "showIconAd", "(IIII)V", {40, 2000, 150, 160});
  const auto panels = host.panels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].rect, engine::Rect(40, 2000, 150, 160));
  call(host, "showIconAd", "(IIII)V", {0, 0, 0, 0});
  EXPECT_TRUE(host.panels().empty());
}


// The window shows the top banners in a band of their own, one banner tall, side by side when
// two are up; a click there is the tap the host hears on that banner.
TEST_F(DesktopHostTest, TopBannersGoToTheBandAndItsClicksReachTheHostAsTapsOnThem) {
  desktop::HostTimings t = quick();
  t.bannerLoad = 2;
  DesktopHost host({1080, 2340}, true, t);
  frames(host, 2);
  call(host, "bannerAdTop");
  call(host, "showIconAd", "(IIII)V", {40, 2000, 150, 160});
  delivered();
  const engine::Size band(1080, static_cast<float>(host.bannerHeightPx()));
  const desktop::PlacedPanels placed = desktop::placePanels(host.panels(), band);
  ASSERT_EQ(placed.band.size(), 2u);
  EXPECT_EQ(placed.band[0].panel.title, "Banner ad (first network)");
  EXPECT_EQ(placed.band[0].panel.rect, engine::Rect(0, 0, 540, 150));
  EXPECT_EQ(placed.band[1].panel.title, "Cross-promotion banner");
  EXPECT_EQ(placed.band[1].panel.rect, engine::Rect(540, 0, 540, 150));
  ASSERT_EQ(placed.game.size(), 1u);  // the icon ad stays over the game where it was put
  EXPECT_EQ(placed.game[0].rect, engine::Rect(40, 2000, 150, 160));

  struct Case {
    engine::Vec2 inBand;
    std::optional<engine::Vec2> host;
  };
  const Case cases[] = {
      {{270, 75}, engine::Vec2{540, 75}},     // the middle of the first network's banner
      {{0, 0}, engine::Vec2{0, 0}},
      {{810, 149}, engine::Vec2{540, 299}},   // the cross-promotion banner, the row below it
      {{1080, 75}, std::nullopt},              // past the band's right edge
  };
  for (const Case& c : cases) {
    const auto got = desktop::bandToHost(placed.band, c.inBand);
    ASSERT_EQ(got.has_value(), c.host.has_value()) << c.inBand.x << "," << c.inBand.y;
    if (got) {
      EXPECT_NEAR(got->x, c.host->x, 0.01f);
      EXPECT_NEAR(got->y, c.host->y, 0.01f);
    }
  }
  // Only the first network's banner counts its clicks, as before it had a band.
  EXPECT_TRUE(host.tap(*desktop::bandToHost(placed.band, {270, 75})));
  EXPECT_FALSE(host.tap(*desktop::bandToHost(placed.band, {810, 75})));
  EXPECT_EQ(delivered(), (Lines{"adViewWillPresentScreen 1", "adViewDidDismissScreen 1"}));
}

}  // namespace

// The exit pop-up's rectangle banner (position 1) stands above the pop-up's warning and buttons,
// which keep to the screen's lower 36 % at every phone shape; below the top banners' row.
TEST_F(DesktopHostTest, ExitPopupRectangleBannerStandsInTheUpperPartClearOfThePopup) {
  const engine::Size phones[] = {{720, 1280}, {1080, 1920}, {1080, 2340}, {1440, 3200}, {768, 1024}};
  for (const engine::Size phone : phones) {
    DesktopHost host(phone, true, quick());
    frames(host, 1);
    call(host, "showRectangleBanner", "(I)V", {1});
    const auto panels = host.panels();
    ASSERT_EQ(panels.size(), 1u) << phone.width << "x" << phone.height;
    const engine::Rect r = panels[0].rect;
    EXPECT_GE(r.minY(), static_cast<float>(host.bannerHeightPx())) << phone.width;
    EXPECT_LE(r.maxY(), phone.height * 0.64f) << phone.width << "x" << phone.height;
    EXPECT_NEAR(r.midX(), phone.width * 0.5f, 0.5f);
    if (r.size.height <= phone.height * 0.5f - host.bannerHeightPx()) {
      EXPECT_LE(r.maxY(), phone.height * 0.5f) << "within the upper half where it fits there";
    }
  }
}

// The between-battles loading screen as a player meets it after a game: what it asks of the SDK
// when built, the choice between its ad and normal variants and how long each stays, the icon
// ad, the rating request, its two buttons and the hand-over to the level screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/loading_screen.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/sprite.h"
#include "tests/common/game/screen_fixture.h"

namespace {

constexpr double kOneFrame = 1.0 / 60.0;

class LoadingScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    host().answer("NetworkisConnected", "true");
  }
  // Launches, lets the wall clock run `seconds` (the entry loading screen takes a minute), and
  // opens the loading screen as a game's end would.
  void visitAfter(double seconds) {
    clock().advance(static_cast<std::int64_t>(seconds * 1000));
    standInAlways("LevelScreen");
    (void)host().takeCalls();
    (void)analytics().take();
    openScreen("LoadingScreen");
  }
  std::vector<std::string> methodsCalled() {
    std::vector<std::string> methods;
    for (const auto& c : host().takeCalls()) methods.push_back(c.method);
    return methods;
  }
  // Seconds until the level screen has taken over.
  double secondsShown() {
    double seconds = kOneFrame;  // opening it let one frame pass
    while (runningClass() == "LoadingScreen" && seconds < 10) {
      stepFrame();
      seconds += kOneFrame;
    }
    return seconds - kOneFrame;  // the frame in which the level screen took over
  }
  LoadingScreen& screen() { return *dynamic_cast<LoadingScreen*>(runningScene()); }
};

TEST_F(LoadingScreenTest, WhenBuiltItAsksForAnInterstitialAndHidesTheBanners) {
  launch();
  (void)audio().takeEvents();
  visitAfter(70);
  const auto methods = methodsCalled();
  ASSERT_GE(methods.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 3),
            (std::vector<std::string>{"interstitialAd", "hideBanner", "rectangleBannerHide"}));
  const auto records = analytics().take();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "event");
  EXPECT_EQ(records[0].name, "LoadingScreen");
  const auto events = audio().takeEvents();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const auto& e) { return e.what == "effect-stop-all"; }));
  EXPECT_EQ(AdDisplayTime, NativeBridge::getCurrentTime() / 1000);
  EXPECT_EQ(AdCounter, store().getInt("AdCounter"));
}

// Which variant shows, and for how long, in the cases a player meets.
TEST_F(LoadingScreenTest, TheAdVariantShowsOncePerMinuteAfterAFullScreenAd) {
  struct Case {
    const char* what;
    bool online;
    bool fromMenu;
    bool adJustClosed;
    const char* variant;
    double seconds;
  };
  const Case cases[] = {
      {"first visit after launch", true, false, false, "ad", 4.0},
      {"within 60 s after a full-screen ad closed", true, false, true, "normal", 3.0},
      {"offline", false, false, false, "normal", 3.0},
      {"entered from the main menu", true, true, false, "normal", 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host().answer("NetworkisConnected", c.online ? "true" : "false");
    if (runningScene()) {
      relaunch();
    } else {
      launch();
    }
    clock().advance(70'000);
    if (c.adJustClosed) {
      engine::hostCallbacks().invoke("fulladCloseAnroid", {});
      clock().advance(30'000);
    }
    IscomeFromMS = c.fromMenu;
    visitAfter(0);
    EXPECT_EQ(screenFields()["variant"], c.variant);
    EXPECT_EQ(methodsCalled().front(), "interstitialAd");  // asked for in every case
    EXPECT_NEAR(secondsShown(), c.seconds, kOneFrame / 2);
    EXPECT_EQ(runningClass(), "LevelScreen");
    EXPECT_FALSE(IscomeFromMS);
  }
}

TEST_F(LoadingScreenTest, AMinuteAndASecondAfterAnAdClosedTheAdVariantIsBack) {
  launch();
  engine::hostCallbacks().invoke("fulladCloseAnroid", {});
  visitAfter(60);
  EXPECT_EQ(screenFields()["variant"], "normal");  // exactly 60 s is not more than 60
  visitAfter(1);
  EXPECT_EQ(screenFields()["variant"], "ad");
}

TEST_F(LoadingScreenTest, EachVariantLoopsItsOwnFourPictures) {
  launch();
  visitAfter(70);
  auto* picture = static_cast<engine::Sprite*>(runningScene()->getChildByName("picture"));
  EXPECT_EQ(picture->getFileName(), "Loading_Ads_Img_1.png");
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    stepSeconds(0.2);
    seen.push_back(picture->getFileName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading_Ads_Img_2.png", "Loading_Ads_Img_3.png",
                                            "Loading_Ads_Img_4.png", "Loading_Ads_Img_1.png",
                                            "Loading_Ads_Img_2.png"}));

  IscomeFromMS = true;
  visitAfter(0);
  picture = static_cast<engine::Sprite*>(runningScene()->getChildByName("picture"));
  EXPECT_EQ(picture->getFileName(), "Loading_Img_1.png");
  stepSeconds(0.2);
  EXPECT_EQ(picture->getFileName(), "Loading_Img_2.png");
  // The flag is cleared 2 s in, not at once.
  stepSeconds(1.7);
  EXPECT_TRUE(IscomeFromMS);
  stepSeconds(0.1);
  EXPECT_FALSE(IscomeFromMS);
}

TEST_F(LoadingScreenTest, IconAdSitsAboveTheCrossPromotionBannerAndGoesOnLeaving) {
  host().answer("isIconLoaded", "YES");
  host().answer("bannerHeight", "50");
  launch();
  visitAfter(70);
  EXPECT_EQ(visibleImages("I_Ad_UI.png").size(), 1u);
  const auto calls = host().takeCalls();
  const auto icon = std::find_if(calls.begin(), calls.end(),
                                 [](const auto& c) { return c.method == "showIconAd"; });
  ASSERT_NE(icon, calls.end());
  // Centred at (130, 130 - 130 x 50 / 2340), 100 x 100 units, on a 1080 x 2340 screen.
  EXPECT_EQ(icon->args, (std::vector<engine::HostArg>{135, 2040, 168, 168}));
  (void)secondsShown();
  const auto hide = host().takeCalls();
  ASSERT_FALSE(hide.empty());
  EXPECT_EQ(hide.back().method, "showIconAd");
  // A 0 x 0 area at (0, 0): the bottom-left corner.
  EXPECT_EQ(hide.back().args, (std::vector<engine::HostArg>{0, 2340, 0, 0}));
}

TEST_F(LoadingScreenTest, WithoutAnIconAdNoFrameAndNoIcon) {
  host().answer("isIconLoaded", "yes");
  launch();
  visitAfter(70);
  EXPECT_TRUE(visibleImages("I_Ad_UI.png").empty());
  EXPECT_EQ(static_cast<int>(hostCallsTo("showIconAd").size()), 0);
}

TEST_F(LoadingScreenTest, TheRatingIsAskedOncePerVisitWhenDue) {
  launch();
  RateUsManage = true;
  visitAfter(70);
  stepSeconds(1.5 - 2 * kOneFrame);
  EXPECT_EQ(static_cast<int>(hostCallsTo("Review_Popup").size()), 0);
  stepFrame();
  EXPECT_EQ(static_cast<int>(hostCallsTo("Review_Popup").size()), 1);
  EXPECT_EQ(screenFields()["rateAsked"], true);
  for (int i = 0; i < 5; ++i) screen().ChackAd();
  EXPECT_EQ(static_cast<int>(hostCallsTo("Review_Popup").size()), 1);
  EXPECT_EQ(screenFields()["tickCounter"], 6);

  visitAfter(0);  // the next visit asks again
  EXPECT_EQ(screenFields()["rateAsked"], false);
  (void)secondsShown();
  EXPECT_EQ(static_cast<int>(hostCallsTo("Review_Popup").size()), 1);

  RateUsManage = false;
  visitAfter(0);
  (void)secondsShown();
  EXPECT_EQ(static_cast<int>(hostCallsTo("Review_Popup").size()), 0);
}

TEST_F(LoadingScreenTest, AtTheHundredAndFirstCheckTheTopBannerComesBack) {
  launch();
  visitAfter(70);
  for (int i = 0; i < LoadingScreen::kLastCheck - 1; ++i) screen().ChackAd();
  EXPECT_EQ(static_cast<int>(hostCallsTo("bannerAdTop").size()), 0);
  screen().ChackAd();
  EXPECT_EQ(static_cast<int>(hostCallsTo("bannerAdTop").size()), 1);
  EXPECT_EQ(methodsCalled().back(), "showIconAd");  // the icon ad hidden
  EXPECT_FALSE(runningScene()->isScheduled(LoadingScreen::kCheckKey));
}

TEST_F(LoadingScreenTest, VideoAndMoreAppsButtons) {
  launch();
  visitAfter(70);
  (void)soundsStarted();
  (void)analytics().take();
  (void)host().takeCalls();
  // The sound plays even when the host has no sponsor video to show.
  host().setAnswerUnknown(false);
  ASSERT_TRUE(tapImage("YoutubeButton.png"));
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"chat.mp3"});
  const auto records = analytics().take();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "LoadingADYoutubeClick");
  EXPECT_EQ(methodsCalled(), std::vector<std::string>{"showVideoSponsorAdsMethod"});

  ASSERT_TRUE(tapImage("More_button_Exit_Meet.png"));
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"coloring_selected.mp3"});
  EXPECT_EQ(methodsCalled(), std::vector<std::string>{"moreApps"});
  EXPECT_EQ(runningClass(), "LoadingScreen");
}

TEST_F(LoadingScreenTest, VideoButtonPulsesAroundHalfScale) {
  launch();
  visitAfter(70);
  engine::Node* video = runningScene()->getChildByName("video");
  EXPECT_NEAR(video->getScaleX(), 0.5f, 0.01f);
  stepSeconds(0.5 - kOneFrame);
  EXPECT_NEAR(video->getScaleX(), 0.6f, 1e-4f);
  stepSeconds(0.5);
  EXPECT_NEAR(video->getScaleX(), 0.5f, 1e-4f);
}

}  // namespace

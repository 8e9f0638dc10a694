// The entry loading screen as a player meets it at launch, and its variant opened by name: the
// layout on a 1080 x 2340 phone, the title and bar animations, the bar's timing with and without
// an interstitial, the rating decision across launches, the off-screen buttons and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/backends/headless_audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "tests/common/game/screen_fixture.h"

namespace {

constexpr double kTitleSeconds = 2.5;
constexpr double kFrame = 1.0 / 60.0;

class EntryLoadingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    standInFor("MainScreen");
  }
  int percent() { return screenFields().value("percent", -1); }
  engine::Node* node(const char* name) { return runningScene()->getChildByName(name); }
  // Steps frame by frame until the percent reaches `target`; answers the seconds it took.
  double stepUntilPercent(int target) {
    double seconds = 0;
    while (runningClass() != "MainScreen" && percent() < target && seconds < 120) {
      stepFrame();
      seconds += kFrame;
    }
    return seconds;
  }
  std::vector<std::string> secondPlayerEffects() {
    std::vector<std::string> files;
    auto& second = engine::installedAs<engine::HeadlessAudio>(engine::services().secondAudio());
    for (const auto& e : second.takeEvents())
      if (e.what == "effect-start") files.push_back(e.file);
    return files;
  }
};

TEST_F(EntryLoadingTest, LaunchShowsTheLayoutOfA1080x2340Phone) {
  launch({1080.f, 2340.f});
  ASSERT_EQ(runningClass(), "Acc_LodingScreen");
  stepSeconds(kTitleSeconds);  // the slide and the title animation are over
  struct Place {
    const char* name;
    float x, y;
  };
  for (const Place& p : {Place{"title", 330.24f, 906.93f}, Place{"bar", 322.56f, 332.97f},
                         Place{"barFrame", 322.56f, 332.97f}, Place{"percent", 323.41f, 418.97f},
                         Place{"background", 320.f, 568.f}}) {
    ASSERT_NE(node(p.name), nullptr) << p.name;
    EXPECT_NEAR(node(p.name)->getPosition().x, p.x, 0.01f) << p.name;
    EXPECT_NEAR(node(p.name)->getPosition().y, p.y, 0.01f) << p.name;
  }
  EXPECT_FLOAT_EQ(node("background")->getScaleY(), 1.7f);
  // Both buttons lie off screen: play below it, more to its right.
  EXPECT_LT(node("play")->getPosition().y, 0.f);
  EXPECT_GT(node("more")->getPosition().x, 640.f);
  EXPECT_FLOAT_EQ(node("more")->getScaleX(), 1.2f);
}

TEST_F(EntryLoadingTest, BarFrameOvershootsItsSlideAndTheTitleFoldsToALineAndBack) {
  launch();  // the first frame has passed
  const auto fresh = createScreen("Acc_LodingScreen");
  const float start = fresh->getChildByName("barFrame")->getPosition().x;
  EXPECT_NEAR(start, 640.f / 1024 * 387.071167f - 1000.f, 0.01f);
  stepSeconds(0.05 - kFrame);
  EXPECT_LT(node("barFrame")->getPosition().x, start);  // back-in: first away from the target
  stepSeconds(0.45);
  EXPECT_NEAR(node("barFrame")->getPosition().x, 322.56f, 0.01f);

  engine::Node* title = node("title");
  EXPECT_FLOAT_EQ(title->getScaleX(), 1.f);  // the first second it waits at scale s
  stepSeconds(1.0);                           // 1.5 s: spread to the window's proportions
  EXPECT_NEAR(title->getScaleX(), 640.f / 768, 1e-4f);
  EXPECT_NEAR(title->getScaleY(), 1386.6666f / 1024, 1e-4f);
  stepSeconds(0.5);  // 2.0 s: folded to a vertical line
  EXPECT_NEAR(title->getScaleX(), 0.f, 1e-4f);
  EXPECT_NEAR(title->getScaleY(), 1386.6666f / 1024, 1e-4f);
  stepSeconds(0.5);
  EXPECT_NEAR(title->getScaleX(), 640.f / 768, 1e-4f);
}

TEST_F(EntryLoadingTest, WithoutAnInterstitialTheBarTakesSixtySecondsAfterTheTitle) {
  launch();
  stepSeconds(kTitleSeconds - kFrame);  // launch let the first frame pass
  // Nothing shows before the first tick: the label is at scale 0.
  EXPECT_EQ(percent(), 0);
  const auto before = visibleTexts();
  EXPECT_EQ(std::find(before.begin(), before.end(), "0"), before.end());
  stepSeconds(0.6);
  EXPECT_EQ(percent(), 1);
  const auto after = visibleTexts();
  EXPECT_NE(std::find(after.begin(), after.end(), "1 %"), after.end());

  stepSeconds(59.4 - kFrame);
  EXPECT_EQ(percent(), 99);
  EXPECT_EQ(static_cast<int>(hostCallsTo("AppOpenMethod").size()), 0);
  stepFrame();
  EXPECT_EQ(percent(), 100);
  EXPECT_EQ(static_cast<int>(hostCallsTo("AppOpenMethod").size()), 1);
  EXPECT_EQ(screenFields()["fastLoading"], false);
  stepFrame();  // the main menu takes over without a transition
  EXPECT_EQ(runningClass(), "MainScreen");
}

TEST_F(EntryLoadingTest, AnInterstitialReadyAtEightyPercentMakesTheLastTwentyTakeOneSecond) {
  launch();
  stepUntilPercent(79);
  host().answer("isLoadinterstitialAd", "YES");
  stepUntilPercent(80);
  EXPECT_EQ(screenFields()["fastLoading"], true);  // the check that fell due with this tick
  const int checksSoFar = static_cast<int>(hostCallsTo("isLoadinterstitialAd").size());
  EXPECT_NEAR(stepUntilPercent(100), 1.0, kFrame / 2);
  // The check stopped.
  EXPECT_EQ(static_cast<int>(hostCallsTo("isLoadinterstitialAd").size()), checksSoFar);
  stepFrame();
  EXPECT_EQ(runningClass(), "MainScreen");
}

TEST_F(EntryLoadingTest, AnUnreadableInterstitialAnswerKeepsTheSlowRate) {
  for (const char* answer : {"yes", "YES ", ""}) {
    host().answer("isLoadinterstitialAd", answer);
    launch();
    stepSeconds(kTitleSeconds + 6.0);
    EXPECT_EQ(percent(), 10) << "answer '" << answer << "'";
    EXPECT_EQ(screenFields()["fastLoading"], false);
    relaunch();
  }
}

TEST_F(EntryLoadingTest, TheRatingIsAskedForFromTheSecondLaunchOn) {
  host().answer("isLoadinterstitialAd", "YES");
  launch();
  stepUntilPercent(100);
  EXPECT_TRUE(store().getBool("FirstTimeRateUs"));
  EXPECT_FALSE(RateUsManage);

  relaunch();
  EXPECT_FALSE(RateUsManage);
  stepUntilPercent(100);
  EXPECT_TRUE(RateUsManage);
  EXPECT_TRUE(store().getBool("FirstTimeRateUs"));
}

TEST_F(EntryLoadingTest, AtOneHundredTheLabelIsHiddenAndTheMenuOpensOnce) {
  host().answer("isLoadinterstitialAd", "YES");
  launch();
  standInAlways("MainScreen");
  stepUntilPercent(100);
  EXPECT_FALSE(node("percent")->isVisible());
  // A tap on the play button before the menu takes over does not ask for a second menu.
  ASSERT_TRUE(tapImage("QRLS_Play_Btn.png"));
  stepFrame();
  EXPECT_EQ(runningClass(), "MainScreen");
  EXPECT_EQ(standInsMade("MainScreen"), 1);
}

TEST_F(EntryLoadingTest, OffScreenButtonsSoundThroughTheSecondPlayer) {
  launch();
  GameApplication::setSoundStatus(0.f);  // the second player does not follow the switch
  secondPlayerEffects();
  ASSERT_TRUE(tapImage("QRLS_More_Btn.png"));
  EXPECT_EQ(secondPlayerEffects(), std::vector<std::string>{"button_sound.mp3"});
  EXPECT_EQ(static_cast<int>(hostCallsTo("moreApps").size()), 1);
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{});
  stepFrame();
  EXPECT_EQ(runningClass(), "Acc_LodingScreen");

  ASSERT_TRUE(tapImage("QRLS_Play_Btn.png"));
  EXPECT_EQ(secondPlayerEffects(), std::vector<std::string>{"button_sound.mp3"});
  EXPECT_EQ(static_cast<int>(hostCallsTo("ShowAlertAD").size()), 1);
  stepFrame();
  EXPECT_EQ(runningClass(), "MainScreen");
  // Leaving by the play button asks for no app-open ad and decides no rating.
  EXPECT_EQ(static_cast<int>(hostCallsTo("AppOpenMethod").size()), 0);
  EXPECT_FALSE(store().getBool("FirstTimeRateUs"));
}

TEST_F(EntryLoadingTest, BackKeyQuitsTheApp) {
  launch();
  EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
  backKey();
  EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

using PortraitTandrelTest = EntryLoadingTest;

TEST_F(PortraitTandrelTest, StartsItsMusicOncePerRun) {
  launch();
  (void)soundsStarted();
  openScreen("LodingScreen_PortraitTandrel");
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"BGMusic.mp3"});
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), MusicSound);
  openScreen("LodingScreen_PortraitTandrel");
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{});
}

TEST_F(PortraitTandrelTest, NumberAndSignAppearAtTheFirstTickAndTheTextCycles) {
  launch();
  openScreen("LodingScreen_PortraitTandrel");
  auto* text = static_cast<engine::Sprite*>(node("loadingText"));
  EXPECT_EQ(text->getFileName(), "QRLS_L_Text_1.png");
  stepSeconds(0.2);
  EXPECT_EQ(text->getFileName(), "QRLS_L_Text_2.png");
  stepSeconds(0.6);
  EXPECT_EQ(text->getFileName(), "QRLS_L_Text_1.png");  // four frames, then round again

  stepSeconds(kTitleSeconds - 0.8);
  EXPECT_TRUE(visibleTexts().empty());
  stepSeconds(0.6);
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"1", "%"}));
  auto* number = static_cast<engine::Label*>(node("number"));
  EXPECT_EQ(number->getOutlineWidth(), 3);
  EXPECT_EQ(number->getFontFile(), "ARCO for OSX.otf");
  EXPECT_NEAR(node("sign")->getPosition().x, 640.f / 768 * 450.559143f + 15.f, 0.01f);

  host().answer("isLoadinterstitialAd", "YES");
  stepUntilPercent(100);
  EXPECT_TRUE(visibleTexts().empty());
  EXPECT_EQ(static_cast<int>(hostCallsTo("AppOpenMethod").size()), 1);
}

TEST_F(PortraitTandrelTest, ButtonsSoundThroughTheEffectsChannel) {
  launch();
  openScreen("LodingScreen_PortraitTandrel");
  (void)soundsStarted();
  secondPlayerEffects();
  ASSERT_TRUE(tapImage("QRLS_More_Btn.png"));
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"button_sound.mp3"});
  EXPECT_TRUE(secondPlayerEffects().empty());
  backKey();
  EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

}  // namespace

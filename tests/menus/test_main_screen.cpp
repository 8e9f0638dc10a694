// The main menu as a player meets it: the entrance lock, the music once per run, the effect
// volume, the more-apps button that lets the touch go on, the play button that leaves once,
// the icon ad and the back key.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_globals.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/services.h"
#include "tests/common/game/screen_fixture.h"

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class MainScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch();
  }
  // The main menu, with the launch's calls and sounds put aside.
  void openMenu() {
    openScreen("MainScreen");
    (void)soundsStarted();
    (void)analytics().take();
  }
  // Past the entrance lock.
  void openMenuReady() {
    openMenu();
    stepSeconds(2.6);
    (void)soundsStarted();
    (void)host().takeCalls();
  }
  engine::Node* image(const std::string& name) {
    auto found = visibleImages(name);
    return found.empty() ? nullptr : found.front();
  }
  static engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    return node.getParent()->convertToWorldSpace({box.midX(), box.midY()});
  }
  bool loggedEvent(const std::string& name) {
    for (const auto& r : analytics().records()) {
      if (r.kind == "event" && r.name == name) return true;
    }
    return false;
  }
};

TEST_F(MainScreenTest, TapsInTheFirstTwoAndAHalfSecondsAreIgnored) {
  openMenu();
  stepSeconds(2.4);
  EXPECT_EQ(screenFields()["inputLocked"], true);
  (void)host().takeCalls();
  ASSERT_TRUE(tapImage("YoutubeButton.png"));
  ASSERT_TRUE(tapImage("More_button_Exit_Meet.png"));
  ASSERT_TRUE(tapImage("MS_Play.png"));
  const auto early = soundsStarted();
  EXPECT_FALSE(contains(early, "chat.mp3") || contains(early, "tap.mp3") ||
               contains(early, "Sparkle_4.mp3"));
  EXPECT_TRUE(hostCallsTo("moreApps").empty());
  EXPECT_TRUE(hostCallsTo("showVideoSponsorAdsMethod").empty());

  stepSeconds(0.15);
  EXPECT_EQ(screenFields()["inputLocked"], false);
  ASSERT_TRUE(tapImage("YoutubeButton.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"chat.mp3"}));
  EXPECT_EQ(hostCallsTo("showVideoSponsorAdsMethod").size(), 1u);
  EXPECT_TRUE(loggedEvent("MainScreenYoutubeClick"));
}

TEST_F(MainScreenTest, MenuMusicStartsHalfASecondAfterTheFirstMenuOfARunOnly) {
  auto musicStarts = [this] {
    int n = 0;
    for (const auto& e : audio().takeEvents()) n += e.what == "music-start";
    return n;
  };
  openScreen("MainScreen");
  (void)musicStarts();
  stepSeconds(0.45);
  EXPECT_EQ(musicStarts(), 0);
  stepSeconds(0.1);
  EXPECT_EQ(audio().currentMusic(), "CollegeMusicSoun.mp3");
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), MusicSound);
  EXPECT_EQ(musicStarts(), 1);

  // To the level screen and back by its back button: the music is not started again.
  stepSeconds(2.1);
  ASSERT_TRUE(tapImage("MS_Play.png"));
  stepSeconds(1.0);
  ASSERT_EQ(runningClass(), "LevelScreen");
  ASSERT_TRUE(tapImage("BackBtn.png"));
  stepSeconds(0.4);
  ASSERT_EQ(runningClass(), "MainScreen");
  stepSeconds(1.0);
  EXPECT_EQ(musicStarts(), 0);

  // A new run starts it again.
  relaunch();
  openScreen("MainScreen");
  stepSeconds(0.6);
  EXPECT_EQ(musicStarts(), 1);
}

TEST_F(MainScreenTest, BuildingStoresTheEffectVolumeOfTheSoundSwitch) {
  struct Case {
    bool soundOn;
    float stored;
  };
  for (const Case c : {Case{true, 0.7f}, Case{false, 0.f}}) {
    isSoundOn = c.soundOn;
    store().setFloat("SFXSound", 0.3f);
    openScreen("MainScreen");
    EXPECT_FLOAT_EQ(store().getFloat("SFXSound"), c.stored) << "sound on: " << c.soundOn;
    EXPECT_FLOAT_EQ(SFXSound, c.stored);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.stored);
  }
}

TEST_F(MainScreenTest, MoreAppsLetsTheSameTouchGoOnToTheVideoOrPlayButton) {
  // The buttons do not overlap on the menu; each case moves some under the more-apps button,
  // so one touch meets them all.
  struct Case {
    const char* name;
    std::vector<const char*> under;
    const char* sound;  // of the button that takes the touch after more apps
    bool video;
  };
  const std::vector<Case> cases = {
      {"video under", {"YoutubeButton.png"}, "chat.mp3", true},
      {"play under", {"MS_Play.png"}, "Sparkle_4.mp3", false},
      {"both under: the video button ends the touch", {"YoutubeButton.png", "MS_Play.png"},
       "chat.mp3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openMenuReady();
    engine::Node* moreApps = image("More_button_Exit_Meet.png");
    ASSERT_NE(moreApps, nullptr);
    const engine::Vec2 at = centreOf(*moreApps);
    for (const char* name : c.under) {
      engine::Node* button = image(name);
      ASSERT_NE(button, nullptr);
      button->setPosition(button->getParent()->convertToNodeSpace(at));
    }
    tap(at);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"tap.mp3", c.sound}));
    EXPECT_EQ(hostCallsTo("moreApps").size(), 1u);
    EXPECT_EQ(hostCallsTo("showVideoSponsorAdsMethod").size(), c.video ? 1u : 0u);
    engine::Director::getInstance().getEventDispatcher().setEnabled(true);
  }
}

TEST_F(MainScreenTest, PlayPressedTwiceOpensOneLevelScreen) {
  openMenuReady();
  ASSERT_TRUE(tapImage("MS_Play.png"));
  stepFrame();
  ASSERT_TRUE(tapImage("MS_Play.png"));
  stepSeconds(0.2);
  ASSERT_TRUE(tapImage("MS_Play.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"Sparkle_4.mp3"}));
  EXPECT_EQ(runningClass(), "MainScreen") << "squeeze, back and a half-second wait first";

  // The level screen switches input on when it is built, a frame before it takes over.
  auto& input = engine::Director::getInstance().getEventDispatcher();
  for (int frame = 0; frame < 120 && !input.isEnabled(); ++frame) stepFrame();
  ASSERT_EQ(runningClass(), "MainScreen");
  ASSERT_TRUE(tapImage("MS_Play.png"));
  EXPECT_FALSE(contains(soundsStarted(), "Sparkle_4.mp3"));
  stepFrame();
  EXPECT_EQ(runningClass(), "LevelScreen");
  int levelScreens = 0;
  for (const auto& r : analytics().records()) levelScreens += r.kind == "screen" && r.name == "LevelScreen";
  EXPECT_EQ(levelScreens, 1);
  // The level screen switched input on again.
  stepSeconds(1.0);
  (void)soundsStarted();
  ASSERT_TRUE(tapImage("LS_SettingBtn.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX5.mp3"}));
}

TEST_F(MainScreenTest, IconAdFrameOnlyWhileTheSdkReportsItLoaded) {
  struct Case {
    const char* answer;
    bool shown;
  };
  for (const Case c : {Case{"YES", true}, Case{"yes", false}, Case{"", false}}) {
    SCOPED_TRACE(c.answer);
    host().answer("isIconLoaded", c.answer);
    (void)host().takeCalls();
    openScreen("MainScreen");
    EXPECT_EQ(visibleImages("I_Ad_UI.png").size(), c.shown ? 1u : 0u);
    EXPECT_EQ(screenFields()["iconAdShown"], c.shown);
    const auto iconCalls = hostCallsTo("showIconAd");
    ASSERT_FALSE(iconCalls.empty());
    // The last call shows the 100 x 100 frame, or hides the icon with a 0 x 0 rectangle.
    const auto& last = iconCalls.back().args;
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(std::get<int>(last[2]) > 0, c.shown);
  }
}

TEST_F(MainScreenTest, BackKeyAsksTheHostToConfirmLeaving) {
  openMenu();
  (void)host().takeCalls();
  backKey();
  const auto asked = hostCallsTo("AlertDialougeBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<engine::HostArg>{0}));
  EXPECT_FALSE(engine::Director::getInstance().isEndRequested()) << "the host's dialog decides";
  EXPECT_EQ(runningClass(), "MainScreen");
}

}  // namespace

// The level screen's pop-ups as a player meets them: the settings switches and the lock after
// closing, the rate pop-up every fifth return until rated, and the more-coins video that pays
// once, never offline.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/native_bridge.h"
#include "app/settings.h"
#include "engine/backends/recording_link_opener.h"
#include "engine/host_bridge.h"
#include "engine/link_opener.h"
#include "engine/services.h"
#include "tests/menus/test_level_screen_fixture.h"

namespace {

// Drives the level screen's pop-ups by tapping design points or pictures and stepping the clock,
// then reads the outcome from screen fields, sounds, host calls, the store and the globals. Each
// test builds the screen first and opens a pop-up through a helper that waits for it, because the
// points below only mean something once the pop-up is in place. Reading the started sounds also
// clears them, so each sound check covers just the time since the last read. Tests with several
// cases rebuild the screen per case but keep the store and globals, so they reset what would leak
// into the next case.
constexpr engine::Vec2 kSoundSwitch{465, 675};
constexpr engine::Vec2 kMusicSwitch{465, 600};
constexpr engine::Vec2 kSettingsClose{558, 762};
constexpr engine::Vec2 kWatch{315, 385};
constexpr engine::Vec2 kMoreCoinsClose{560, 772};

class LevelPopupTest : public LevelScreenTest {
 protected:
  void tapDesign(engine::Vec2 p) { tap(design(p.x, p.y)); }
  // ASSERT macros need a void function, and a failed one leaves only this helper, not the calling
  // test. The sounds of opening are dropped at the end so that a test starts with an empty list.
  void openSettings() {
    ASSERT_TRUE(tapImage("LS_SettingBtn.png"));
    stepSeconds(1.0);
    ASSERT_TRUE(fieldIs("settingsOpen", true));
    (void)soundsStarted();
  }
  void openMoreCoins() {
    ASSERT_TRUE(tapImage("Coin_PanleAddBtn.png"));
    stepSeconds(1.6);
    ASSERT_TRUE(fieldIs("moreCoinsOpen", true));
    (void)soundsStarted();
  }
  // The level screen as it is built after a game left through the take-time pop-up, which
  // counts the return.
  bool returnFromTakeTime() {
    // Only the counter is raised here, no game is played. The count must go up before the screen
    // is built, since the rate pop-up is already open or absent when openLevel returns.
    ++LevelRateCount;
    openLevel();
    return screenFields()["rateOpen"] == true;
  }
  engine::RecordingLinkOpener& links() {
    return engine::installedAs<engine::RecordingLinkOpener>(engine::services().links());
  }
};

TEST_F(LevelPopupTest, SwitchesActAtOnceAndAreShownAfterARebuildAndARelaunch) {
  struct Case {
    const char* name;
    engine::Vec2 at;
    // Points at the global itself, so the test sees its value after each tap rather than a copy
    // taken when the table was built.
    bool* on;
    const char* key;
    const char* volumeKey;
    float volume;
  };
  const std::vector<Case> cases = {
      {"sound", kSoundSwitch, &isSoundOn, "isSoundOn", "SFXSound", 0.7f},
      {"music", kMusicSwitch, &isMusicOn, "isMusicOn", "MusicSound", 0.1f},
  };
  // Switches left off so far. Each case taps three times, on to off to on to off, so its switch
  // stays off for the following case.
  int off = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openLevel();
    openSettings();
    tapDesign(c.at);
    const auto tapped = soundsStarted();
    ASSERT_EQ(tapped.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(tapped[0].rfind("BtnSound_", 0), 0u) << "one of the shared tap sounds";
    stepSeconds(0.25);
    EXPECT_FALSE(*c.on);
    EXPECT_FALSE(store().getBool(c.key));
    EXPECT_FLOAT_EQ(store().getFloat(c.volumeKey), 0.f);
    // No lock: the switch answers again straight away, and again.
    tapDesign(c.at);
    stepSeconds(0.25);
    EXPECT_TRUE(*c.on);
    EXPECT_FLOAT_EQ(store().getFloat(c.volumeKey), c.volume);
    tapDesign(c.at);
    stepSeconds(0.25);
    EXPECT_FALSE(store().getBool(c.key));
    ++off;

    openLevel();
    // After the sound case one picture is off and one on; after the music case two are off and
    // none on. They are counted without opening the settings on the rebuilt screen.
    EXPECT_EQ(visibleImages("SettingSoundBtnOff.png").size(), static_cast<std::size_t>(off));
    EXPECT_EQ(visibleImages("SettingSoundBtnON.png").size(), static_cast<std::size_t>(2 - off));
  }
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
  // Both switches must come back off from the store, not from globals left in memory.
  relaunch();
  openLevel();
  EXPECT_EQ(visibleImages("SettingSoundBtnOff.png").size(), 2u);
}

TEST_F(LevelPopupTest, ClosingTheSettingsLocksInputForOneAndAHalfSeconds) {
  openLevel();
  openSettings();
  tapDesign(kSettingsClose);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX5.mp3"}));
  // 1.4 s here and 0.15 s below put the two taps on either side of the 1.5 s lock.
  stepSeconds(1.4);
  EXPECT_TRUE(fieldIs("settingsOpen", false)) << "slid out after the press";
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"pop up Window close.mp3"}));
  // tapImage succeeds even when the screen ignores the touch, so the lock shows in the missing
  // sound, not in this result.
  ASSERT_TRUE(tapImage("Coin_PanleAddBtn.png"));
  EXPECT_TRUE(soundsStarted().empty()) << "still locked";
  stepSeconds(0.15);
  ASSERT_TRUE(tapImage("Coin_PanleAddBtn.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX4.mp3"}));
}

TEST_F(LevelPopupTest, MoreAppsStillAnswersWhileAPopupIsOpen) {
  openLevel();
  openSettings();
  ASSERT_TRUE(tapImage("More_button_Exit_Meet.png"));
  EXPECT_EQ(hostCallsTo("moreApps").size(), 1u);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"tap.mp3"}));
  EXPECT_TRUE(fieldIs("inputLocked", false));
  EXPECT_TRUE(fieldIs("settingsOpen", true));
}

TEST_F(LevelPopupTest, RateIsOfferedOnEveryFifthReturnUntilRatedNow) {
  std::vector<int> offered;
  // The count reaches 5 at returns 5 and 10 and goes back to 0 each time; return 11 leaves it at
  // 1.
  for (int n = 1; n <= 11; ++n) {
    if (!returnFromTakeTime()) continue;
    offered.push_back(n);
    EXPECT_EQ(LevelRateCount, 0);
    stepSeconds(1.0);
    ASSERT_TRUE(tapImage("RatePopupBtn1.png"));  // later
    stepSeconds(1.5);
  }
  EXPECT_EQ(offered, (std::vector<int>{5, 10}));

  // Returns 12 to 14 bring the count to 2, 3 and 4, so the 15th is offered the pop-up again.
  for (int n = 12; n <= 14; ++n) ASSERT_FALSE(returnFromTakeTime()) << n;
  ASSERT_TRUE(returnFromTakeTime());
  stepSeconds(1.0);
  ASSERT_TRUE(tapImage("RatePopupBtn.png"));  // rate now
  stepSeconds(0.5);
  EXPECT_TRUE(store().getBool("IsRivewDone"));
  for (int n = 16; n <= 26; ++n) EXPECT_FALSE(returnFromTakeTime()) << n;
  // The 15th return reset the count to 0, and returns 16 to 26 are eleven more.
  EXPECT_EQ(LevelRateCount, 11) << "no longer reset once rated";
}

TEST_F(LevelPopupTest, RateNowStoresTheReviewWithOrWithoutAStoreLinkAndLaterDoesNot) {
  const std::string link = "https://example.org/apps/wardrobe-duel";
  struct Case {
    const char* name;
    const char* button;
    std::string storeLink;
    bool reviewed;
    std::size_t opened;
    // Seconds from the button's tap until input is free again.
    double lock;
  };
  const std::vector<Case> cases = {
      {"rate now", "RatePopupBtn.png", link, true, 1, 1.0},
      {"rate now without a link", "RatePopupBtn.png", "", true, 0, 1.0},
      {"later", "RatePopupBtn1.png", link, false, 0, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setGameSettings({.storeLink = c.storeLink});
    // The first two cases store a review, which would keep the pop-up from being offered in the
    // next one.
    store().setBool("IsRivewDone", false);
    // Empties the recorder, so the number of opened links belongs to this case alone.
    links().take();
    // One short of five, so the single return that follows brings up the pop-up.
    LevelRateCount = 4;
    ASSERT_TRUE(returnFromTakeTime());
    stepSeconds(0.4);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"pop up Window open.mp3"}));
    // Outside both buttons nothing answers, not even the settings button.
    ASSERT_TRUE(tapImage("LS_SettingBtn.png"));
    stepSeconds(0.6);
    EXPECT_TRUE(fieldIs("settingsOpen", false));
    EXPECT_TRUE(soundsStarted().empty());

    ASSERT_TRUE(tapImage(c.button));
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"Tap Button.mp3"}));
    stepSeconds(0.3);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"pop up Window close.mp3"}));
    EXPECT_TRUE(fieldIs("rateOpen", false));
    EXPECT_EQ(store().getBool("IsRivewDone"), c.reviewed);
    EXPECT_EQ(links().opened().size(), c.opened);
    stepSeconds(0.35);
    EXPECT_TRUE(visibleImages("RatePopup.png").empty()) << "shrunk away";
    // Each button's own lock.
    stepSeconds(c.lock - 0.65 - 0.05);
    // 0.3 s and 0.35 s have already passed since the tap, so the step above stops 0.05 s before
    // the lock ends. For a 1.0 s lock that is 0.95 s, and the next step lands at 1.05 s.
    EXPECT_TRUE(fieldIs("inputLocked", true));
    stepSeconds(0.1);
    EXPECT_TRUE(fieldIs("inputLocked", false));
  }
}

TEST_F(LevelPopupTest, AVideoWatchedOfflinePaysNothingAndAVideoRequestedOnlinePaysOnce) {
  openLevel();
  openMoreCoins();
  (void)host().takeCalls();
  // Offline: the press and its lock, but no request.
  tapDesign(kWatch);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"click_btn.mp3"}));
  stepSeconds(0.3);
  EXPECT_TRUE(hostCallsTo("RewardVideoAD").empty());
  EXPECT_TRUE(fieldIs("pollingForReward", false));
  // Going online and a reward flag from elsewhere pay nothing: nothing was asked for.
  host().answer("NetworkisConnected", "true");
  engine::hostCallbacks().invoke("rewardAdShowDone", {});
  stepSeconds(3.0);
  EXPECT_EQ(TotalCoin, 1000);

  tapDesign(kWatch);
  stepSeconds(0.3);
  EXPECT_EQ(hostCallsTo("RewardVideoAD").size(), 1u);
  // The reward callback invoked before this request must not count for it, so the flag has to be
  // down while the poll starts.
  EXPECT_FALSE(store().getBool("IsVideoComplated"));
  EXPECT_TRUE(fieldIs("pollingForReward", true));
  // Closed before the video ends: the poll goes on.
  stepSeconds(2.0);
  tapDesign(kMoreCoinsClose);
  stepSeconds(1.5);
  EXPECT_TRUE(fieldIs("moreCoinsOpen", false));
  EXPECT_TRUE(fieldIs("pollingForReward", true));

  // Offline polls skip their ticks, even with the reward in.
  host().answer("NetworkisConnected", "false");
  engine::hostCallbacks().invoke("rewardAdShowDone", {});
  // The reward is in, yet the balance must not move until the host answers online again; then the
  // next half second is enough to pay it.
  stepSeconds(2.0);
  EXPECT_EQ(TotalCoin, 1000);
  host().answer("NetworkisConnected", "true");
  stepSeconds(0.5);
  EXPECT_EQ(TotalCoin, 1100);
  // The payment has to reach the store and the label as well as the global.
  EXPECT_EQ(store().getInt("TotalCoin"), 1100);
  EXPECT_TRUE(showsText("1100"));
  EXPECT_TRUE(fieldIs("pollingForReward", false));
  stepSeconds(3.0);
  EXPECT_EQ(TotalCoin, 1100) << "paid once";
}

TEST_F(LevelPopupTest, AVideoRewardClosesTheOpenPopupAndABalanceAtTheLimitStaysThere) {
  host().answer("NetworkisConnected", "true");
  // The second balance is 47 below the largest int, so adding the 100 coins would overflow; it
  // must stop at 2147483647.
  for (const int balance : {1000, 2147483600}) {
    SCOPED_TRACE(balance);
    // Set before the screen is built, so that it opens with this balance.
    TotalCoin = balance;
    openLevel();
    openMoreCoins();
    tapDesign(kWatch);
    stepSeconds(0.3);
    // A different callback from the one in the previous test, expected to pay the same reward.
    engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
    stepSeconds(0.5);
    const int paid = balance == 1000 ? 1100 : 2147483647;
    EXPECT_EQ(store().getInt("TotalCoin"), paid);
    EXPECT_TRUE(showsText(std::to_string(paid)));
    // Nobody taps the close button here: 1.1 s after the reward the pop-up must have closed by
    // itself.
    stepSeconds(0.6);
    EXPECT_TRUE(fieldIs("moreCoinsOpen", false));
  }
}

}  // namespace

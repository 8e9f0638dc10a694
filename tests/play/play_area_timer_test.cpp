// The battle countdown and the play screen's pop-ups as a player meets them: the ticking label
// and its bell, the opponent done at 50 seconds, time-up with its video extension and its way
// out, the pauses of the not-complete and opponent-busy pop-ups, and the video rewards.
#include <gtest/gtest.h>

#include "engine/host_bridge.h"
#include "engine/label.h"
#include "tests/play/play_area_fixture.h"

namespace {

// Sounds, host calls and analytics are taken out as they are read, so the tests call a reader and
// drop its result just before the step they want to check. Moving such a call changes what the
// next one reports.
class PlayAreaTimer : public PlayAreaTest {
 protected:
  std::string timerLabel() { return dynamic_cast<engine::Label&>(*node("timerLabel")).getString(); }
  int timeLeft() { return fields()["timeLeft"].get<int>(); }
  // Steps frame by frame until the countdown shows `left`.
  void tickTo(int left) {
    // The limit of 60 * 130 = 7800 frames is 130 s at 60 frames a second, longer than the 120 s
    // countdown, so a clock that stands still ends in the failed assertion below and not in an
    // endless loop.
    for (int frame = 0; frame < 60 * 130 && timeLeft() != left; ++frame) stepFrame();
    ASSERT_EQ(timeLeft(), left);
  }
  // Effect events since the last call, tap sounds left out: starts as "start FILE" or
  // "loop FILE", and stops.
  std::vector<std::string> effectEvents() {
    // Starts are reported by file and stops by sound id, so a test that expects the bell to stop
    // must read bell() beforehand.
    std::vector<std::string> out;
    for (const auto& e : audio().takeEvents()) {
      const bool tapSound = e.file.rfind("BtnSound_", 0) == 0 || e.file.rfind("TapSFX", 0) == 0;
      if (e.what == "effect-start" && !tapSound) out.push_back((e.loop ? "loop " : "start ") + e.file);
      if (e.what == "effect-stop") out.push_back("stop " + std::to_string(e.id));
      if (e.what == "effect-stop-all") out.push_back("stop all");
    }
    return out;
  }
  unsigned bell() { return fields()["bellSoundId"].get<unsigned>(); }
  // The callback carries no data; what is paid depends on rewardPurpose, set by the button that
  // asked: 1 for more time, 2 for an unlock.
  void reward() { engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {}); }
  // Host calls since the last call, the banner fitting of every second left out.
  std::vector<std::string> hostMethods() {
    std::vector<std::string> methods;
    for (const auto& call : host().takeCalls()) {
      if (call.method != "hideBanner") methods.push_back(call.method);
    }
    return methods;
  }
  std::vector<std::string> analyticsNames() {
    std::vector<std::string> names;
    for (const auto& r : analytics().take()) names.push_back(r.kind + " " + r.name);
    return names;
  }
  bool panelsShown() {
    for (const char* panel : {"tabPanel", "tabSwitch", "itemPanel", "topPanel", "opponentPanel"}) {
      if (!node(panel)->isVisible()) return false;
    }
    return true;
  }
};

TEST_F(PlayAreaTimer, TheCountdownTicksFromTwoMinutesWithALoopingBellFromTheFirstTick) {
  openBattle(false);
  EXPECT_EQ(timerLabel(), " 02:00");
  EXPECT_FALSE(node("timerPanel")->isVisible());
  stepSeconds(0.85);
  EXPECT_TRUE(node("timerPanel")->isVisible()) << "shown once the opponent panel is in";
  EXPECT_EQ(timerLabel(), " 02:00");
  effectEvents();
  stepSeconds(1.0);
  EXPECT_EQ(timerLabel(), " 01:59");
  EXPECT_EQ(timeLeft(), 119);
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"loop BellSfx.mp3"}));
  EXPECT_NE(bell(), 0u);
  stepSeconds(1.0);
  EXPECT_EQ(timerLabel(), " 01:58");
  EXPECT_TRUE(effectEvents().empty()) << "one bell for the whole countdown";
  tickTo(65);
  EXPECT_EQ(timerLabel(), " 01:05");
  tickTo(9);
  EXPECT_EQ(timerLabel(), " 00:09");
}

TEST_F(PlayAreaTimer, AtFiftySecondsTheOpponentIsDone) {
  openBattle();
  tickTo(51);
  EXPECT_EQ(scaleOf("opponentDone"), 0.f);
  EXPECT_EQ(scaleOf("opponentProgress"), 1.f);
  effectEvents();
  tickTo(50);
  EXPECT_EQ(scaleOf("opponentProgress"), 0.f);
  // A single ring, not a loop: the countdown's own bell goes on beside it, and no stop is
  // reported.
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"start BellSfx.mp3"}));
  stepSeconds(0.25);
  EXPECT_GT(scaleOf("opponentDone"), 0.f);
  stepSeconds(0.25);
  EXPECT_FLOAT_EQ(scaleOf("opponentDone"), 1.f);
}

TEST_F(PlayAreaTimer, TimeUpStopsEverythingAndAVideoGivesTwentySecondsMore) {
  openBattle();
  // A complete look, needed at the end, where the preview must lead to the results and not to the
  // not-complete pop-up.
  wear(2, 3);
  tickTo(1);
  const unsigned firstBell = bell();
  effectEvents();
  tickTo(0);
  // The order matters: stopping all effects after the time-up sound had started would cut that
  // sound off.
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"stop " + std::to_string(firstBell), "stop all",
                                                      "start TimeUPSound.mp3"}));
  EXPECT_EQ(fields()["timeUpShown"], true);
  stepSeconds(3.0);
  EXPECT_EQ(timeLeft(), 0) << "no tick after time-up";
  EXPECT_FLOAT_EQ(scaleOf("shade"), 1.f);

  hostMethods();
  ASSERT_TRUE(tapImage("TimeUPPopupWatchVideoBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["rewardPurpose"], 1);
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"RewardVideoAD"}));
  stepSeconds(5.0);
  EXPECT_EQ(fields()["timeUpShown"], true) << "no reward, no change";
  analyticsNames();
  reward();
  stepSeconds(0.5);
  EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"screen TimeUpVideoShow", "event TimeUpVideoShow"}));
  stepSeconds(0.35);
  EXPECT_EQ(fields()["timeUpShown"], false);
  EXPECT_EQ(timeLeft(), 20);
  // The new bell is already looping while 20 s still show; at the opening it came only with the
  // first tick. The list also covers the whole wait since time-up, so nothing rang meanwhile.
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"loop BellSfx.mp3"}));
  EXPECT_EQ(scaleOf("shade"), 0.f);
  stepSeconds(1.0);
  EXPECT_EQ(timeLeft(), 19);
  EXPECT_EQ(timerLabel(), " 00:19");
  // The opponent finished long ago: a complete look goes straight to the results.
  stepSeconds(1.0);
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.25);
  EXPECT_EQ(runningClass(), "WinningClass");
}

TEST_F(PlayAreaTimer, TimeUpSubmitGivesUpThroughTheTakeTimePopup) {
  openBattle();
  tickTo(0);
  stepSeconds(1.85);
  ASSERT_TRUE(tapImage("TimeUPPopupSubmitBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["takeTimeShown"], true);
  stepSeconds(0.35);
  EXPECT_EQ(fields()["timeUpShown"], false);
  EXPECT_FLOAT_EQ(scaleOf("shade"), 1.f) << "the shade stays behind the take-time pop-up";
  // Nothing leads back to dressing: the screen's own buttons do not answer.
  ASSERT_TRUE(tapImage("InfoBtn.png"));
  stepSeconds(1.5);
  EXPECT_EQ(fields()["infoShown"], false);
  EXPECT_FLOAT_EQ(scaleOf("takeTime.button"), 1.f);
  // LevelRateCount may carry a value from earlier tests, so the test compares against what it
  // finds.
  const int rateCount = LevelRateCount;
  ASSERT_TRUE(tapImage("TackTimePopupBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(LevelRateCount, rateCount + 1);
  EXPECT_EQ(runningClass(), "LoadingScreen");
}

TEST_F(PlayAreaTimer, TheNotCompletePopupPausesTheCountdownAndItsCloseRestartsIt) {
  openBattle();
  const unsigned firstBell = bell();
  effectEvents();
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["notCompleteShown"], true);
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"stop " + std::to_string(firstBell)}));
  const int paused = timeLeft();
  stepSeconds(4.0);
  EXPECT_EQ(timeLeft(), paused);
  EXPECT_TRUE(panelsShown());
  ASSERT_TRUE(tapImage("DressNotComplatePopupBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"loop BellSfx.mp3"}));
  // The restarted loop is a new sound with a new id; an id kept from before the pause no longer
  // names the bell.
  EXPECT_NE(bell(), firstBell);
  stepSeconds(0.35);
  EXPECT_EQ(fields()["notCompleteShown"], false);
  EXPECT_EQ(timeLeft(), paused);
  // Brings the time since the tap to 1.22 s. The clock restarts after the 0.2 s press, so its
  // first tick comes at about 1.2 s.
  stepSeconds(0.62);
  EXPECT_EQ(timeLeft(), paused - 1) << "a tick one second after the restart";
}

TEST_F(PlayAreaTimer, TheOpponentBusyPopupHidesThePanelsUntilRestyle) {
  openBattle();
  // A complete look with more than 50 s left is what opens the opponent-busy pop-up; an incomplete
  // one would stop at the not-complete pop-up.
  wear(1, 2);
  const unsigned firstBell = bell();
  effectEvents();
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["opponentBusyShown"], true);
  for (const char* panel : {"tabPanel", "tabSwitch", "itemPanel", "topPanel", "opponentPanel"})
    EXPECT_FALSE(node(panel)->isVisible()) << panel;
  const auto sounds = effectEvents();
  EXPECT_EQ(sounds, (std::vector<std::string>{"stop " + std::to_string(firstBell), "start pop up Window open.mp3"}));
  const int paused = timeLeft();
  // The buttons answer once the pop-up is in and the preview's 2 s lock is over.
  EXPECT_EQ(node("busy.restyle")->getOpacity(), 254);
  stepSeconds(0.5);
  // Opacity tells the button's state here: 254 while the pop-up comes in, 255 once it is in, and 0
  // after it has closed.
  EXPECT_EQ(node("busy.restyle")->getOpacity(), 255);
  // 0.25 + 0.5 + 1.3 = 2.05 s since the preview was pressed, just past its 2 s lock.
  stepSeconds(1.3);
  EXPECT_EQ(fields()["opponentBusyShown"], true);
  ASSERT_TRUE(tapImage("OpPoDP_Popup_Restyle.png"));
  // 2.1 s after the tap the pop-up still stands, by 2.45 s it is gone, and by 2.75 s the panels
  // are back: they return only after it has closed.
  stepSeconds(0.6 + 1.5);
  EXPECT_EQ(fields()["opponentBusyShown"], true) << "a further 1.5 s lock first";
  stepSeconds(0.35);
  EXPECT_EQ(fields()["opponentBusyShown"], false);
  EXPECT_EQ(node("busy.restyle")->getOpacity(), 0);
  EXPECT_FALSE(panelsShown());
  stepSeconds(0.3);
  EXPECT_TRUE(panelsShown());
  EXPECT_EQ(timeLeft(), paused);
  EXPECT_EQ(effectEvents(), (std::vector<std::string>{"loop BellSfx.mp3"}));
  stepSeconds(1.0);
  EXPECT_EQ(timeLeft(), paused - 1);
  // Lowered by 500 units as in single-player mode, but from a raised height of 46 where that mode
  // has 5.
  EXPECT_EQ(node("downPanel")->getPosition(), (engine::Vec2{320, 46 - 500 - 125.33331f}));
}

TEST_F(PlayAreaTimer, SubmitAnywayHandsTheLookOver) {
  openBattle();
  wear(1, 2);
  wear(8, 3);
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  // Waits out the preview's 2 s lock; an earlier tap on the pop-up would be ignored.
  stepSeconds(2.05);
  const unsigned bellId = bell();
  effectEvents();
  ASSERT_TRUE(tapImage("OpPoDP_Popup_Submit_Anyway.png"));
  stepSeconds(0.5);
  EXPECT_EQ(runningClass(), "PlayArea");
  stepSeconds(0.15);
  EXPECT_EQ(runningClass(), "WinningClass");
  EXPECT_TRUE(contains(effectEvents(), "stop " + std::to_string(bellId)));
  EXPECT_EQ(DressupSetItem[1], 2);
  EXPECT_EQ(DressupSetItem[8], 3);
  EXPECT_TRUE(DressBool);
  // False marks a battle; the single-player submit leaves it true.
  EXPECT_FALSE(Playsingal);
}

TEST_F(PlayAreaTimer, AnUnlockVideoUnlocksTheItemWithoutWearingIt) {
  // With LockManage on, choosing item 7 does not put it on but offers a video, which the assertion
  // on unlockByVideo makes sure of before the rest relies on it.
  LockManage = true;
  openBattle();
  wear(1, 7);
  ASSERT_EQ(fields()["unlockByVideo"], true);
  hostMethods();
  ASSERT_TRUE(tapImage("TimeUPPopupWatchVideoBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"RewardVideoAD"}));
  EXPECT_EQ(fields()["rewardPurpose"], 2);
  analyticsNames();
  reward();
  stepSeconds(0.5);
  EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"screen ItemUnlockVideoShow", "event ItemUnlockVideoShow"}));
  // The unlock is stored under category and item, here DressupCoin_1_7, apart from the worn item
  // in DressupSetItem, which stays at -1.
  EXPECT_TRUE(store().getBool("DressupCoin_1_7"));
  EXPECT_EQ(fields()["currentItem"], -1);
  EXPECT_EQ(DressupSetItem[1], -1) << "not worn";
  EXPECT_EQ(TotalCoin, 1000);
  stepSeconds(0.35);
  EXPECT_EQ(fields()["moreCoinsShown"], false);
  stepSeconds(2.0);
  // Every icon answers again, the unlocked one for free.
  ASSERT_TRUE(tapItem(1, 7));
  stepSeconds(1.0);
  EXPECT_EQ(DressupSetItem[1], 7);
  EXPECT_EQ(TotalCoin, 1000);
}

TEST_F(PlayAreaTimer, TheCoinVideoPaysExactlyOneHundredCoinsOnce) {
  openBattle();
  ASSERT_TRUE(tapImage("Coin_PanleAddBtn.png"));
  stepSeconds(2.0);
  ASSERT_TRUE(tapImage("TimeUPPopupWatchVideoBtn.png"));
  // Waits 2.1 s so that a 2 s press lock does not swallow the second press. Two presses and one
  // reward still pay once: 1000 + 100 = 1100, with one pair of analytics entries.
  stepSeconds(2.1);
  ASSERT_TRUE(tapImage("TimeUPPopupWatchVideoBtn.png")) << "pressed again while the video runs";
  stepSeconds(0.5);
  analyticsNames();
  reward();
  stepSeconds(2.0);
  EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"screen CoinVideoShow", "event CoinVideoShow"}));
  EXPECT_EQ(TotalCoin, 1100);
  EXPECT_EQ(store().getInt("TotalCoin"), 1100);
  EXPECT_EQ(dynamic_cast<engine::Label&>(*node("coinLabel")).getString(), "1100");
  EXPECT_EQ(fields()["moreCoinsShown"], false);
  // A reward nobody asked for pays nothing.
  reward();
  stepSeconds(1.0);
  EXPECT_EQ(TotalCoin, 1100);
}

}  // namespace

// The results screen's ways out: Next after the reveal, the bonus box with its doubling video,
// the coin flight that pays, and a lost battle that pays nothing.
#include <gtest/gtest.h>

#include "engine/host_bridge.h"
#include "screen_scenes.h"

namespace {

constexpr double kRevealStart = ResultsReveal::kRevealStart;
// The reveal's announcement, and the first moment Next answers.
constexpr double kAnnounced = kRevealStart + 21.0;
// This is 23.55 s after the reveal starts. A tap 2.4 s after the announcement is still ignored, so
// the border lies within the last 0.15 s.
constexpr double kNextTappable = kAnnounced + 2.55;

class Rewards : public ScreenScene {
 protected:
  // The mode flag and the outfit have to be set before the screen opens. Unlike openBattle() this
  // leaves the analytics records in place, so a test that compares them must drain them first.
  void openSingle() {
    Playsingal = true;
    scenarios::wearFullLook();
    forgetSounds();
    open("WinningClass");
  }
  // The video's reward, as the host reports it.
  static void videoRewarded() { engine::hostCallbacks().invoke("rewardAdShowDone", {}); }
  // Consumes all sounds started so far, not just the button's. A second call without a new tap
  // therefore answers false, and other sounds cannot be checked afterwards.
  bool tapSounded() {
    for (const std::string& s : soundsStarted())
      if (s.rfind("BtnSound_", 0) == 0) return true;
    return false;
  }
};

TEST_F(Rewards, SinglePlayerOpensTheBoxAtOnce) {
  DressupSetItem[kBackdropCategory] = 0;
  Playsingal = true;
  scenarios::wearFullLook();
  // Set again after dressing, so the screen opens with no backdrop chosen whatever the look puts
  // in this slot. The screen must then fall back to backdrop 1.
  DressupSetItem[kBackdropCategory] = 0;
  forgetSounds();
  open("WinningClass");
  EXPECT_EQ(DressupSetItem[kBackdropCategory], 1);
  EXPECT_EQ(visibleImages("PlayAreaBg_1.png").size(), 1u);
  EXPECT_FALSE(named("score panel")->isVisible());
  const WinningClass& r = results();
  EXPECT_TRUE(screenFields()["boxOpen"]);
  EXPECT_FALSE(r.battle().MyWin);
  EXPECT_EQ(r.battle().MyScore1 + r.battle().MyScore2 + r.battle().OppScore1 + r.battle().OppScore2, 0) << "no battle is decided";
  EXPECT_EQ(stored("GameStartNewDay"), 0);
  // The prize is a multiple of 25 between 100 and 300, so it always divides evenly among the five
  // coins: 100 gives 20 each, 300 gives 60.
  EXPECT_EQ(r.earnCoin() % 25, 0);
  EXPECT_GE(r.earnCoin(), 100);
  EXPECT_LE(r.earnCoin(), 300);
  EXPECT_EQ(SingalPlayerGamePlay, 1);
  // The prize is booked as earned on opening, before anything has been collected into TotalCoin.
  EXPECT_EQ(SingalPlayerEarnCoin, r.earnCoin());
  EXPECT_EQ(text("prize"), std::to_string(r.earnCoin()));
  EXPECT_TRUE(screenFields()["touchLocked"]);

  at(0.55);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"BonusItemShow.mp3"}));
  at(1.55);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>(3, "BoxOpenSound.mp3")));
  at(1.65);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"BoxKeyOpen.mp3"}));
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(named("box"))->getFileName(), "LastCoinBox_1.png");
  EXPECT_FLOAT_EQ(named("box")->getRotation(), 0.f);
  at(2.55);
  // The box's buttons come one after the other: doubling between 2.55 and 2.65 s, collecting only
  // later, by 4.15 s.
  EXPECT_FALSE(named("double")->isVisible());
  at(2.65);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"GamsWinSound.mp3"}));
  EXPECT_TRUE(named("double")->isVisible());
  EXPECT_FALSE(named("collect")->isVisible());
  EXPECT_EQ(named("prize panel")->getPosition(), (engine::Vec2{327, 689}));
  at(4.15);
  EXPECT_TRUE(named("collect")->isVisible());
}

TEST_F(Rewards, CollectPaysTheCoinsInFiveEqualPartsThenLeaves) {
  struct Case {
    bool doubled;
    int part;
  };
  // With the prize fixed at 125 below, each of five coins is worth 25; doubled to 250, each is
  // worth 50.
  for (const Case c : {Case{false, 25}, Case{true, 50}}) {
    SCOPED_TRACE(c.doubled ? "doubled" : "as won");
    relaunch();
    const int coins = TotalCoin;
    openSingle();
    const std::string music = audio().currentMusic();
    at(4.5);
    // Replaces the drawn prize so that the coin values in the table are exact. It has to happen
    // before the doubling, which works on the current amount.
    results().overrideEarnCoin(125);
    if (c.doubled) {
      ASSERT_TRUE(tapImage("LastCoinBoxBtn_1.png"));
      at(5.0);
      videoRewarded();
      at(5.6);
      EXPECT_EQ(results().earnCoin(), 250);
      EXPECT_EQ(text("prize"), "250");
    }
    at(7.0);  // the box buttons' 2 s lock is over
    ASSERT_TRUE(tapImage("LastCoinBoxBtn_2.png"));
    // The press ends at 7.2; coin k lands 0.1 k + 2.3 s later.
    at(7.2 + 2.3 + 0.1 - 0.05);
    EXPECT_EQ(TotalCoin, coins);
    // Each check falls 0.05 s after a landing. Coin 3 lands at 9.8 s and is read at 9.85 s, when
    // 75 of the 125 coins are paid.
    for (int k = 1; k <= BonusBox::kCoinCount; ++k) {
      at(7.2 + 2.3 + 0.1 * k + 0.05);
      EXPECT_EQ(TotalCoin, coins + k * c.part) << "coin " << k;
      EXPECT_EQ(stored("TotalCoin"), TotalCoin) << "saved with every coin";
      // The label is left out for the last coin: it lands at 10.0 s, and by 10.1 s the next screen
      // is already running.
      if (k < BonusBox::kCoinCount) {
        EXPECT_EQ(text("coin label"), std::to_string(TotalCoin));
      }
    }
    at(10.1);
    EXPECT_EQ(runningClass(), "LoadingScreen");
    EXPECT_EQ(audio().currentMusic(), music) << "the music is left as it was";
  }
}

TEST_F(Rewards, DoublingHappensOnceHoweverOftenThePlayerAsks) {
  openSingle();
  at(4.5);
  const int won = results().earnCoin();
  const int booked = SingalPlayerEarnCoin;
  // Empties the record of host calls so that the count below covers the two requests made here.
  host().takeCalls();
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_1.png"));
  // More than 2 s after the first press, which is how long the box's buttons stay locked.
  at(6.6);
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_1.png")) << "still tappable while no video completed";
  at(7.0);
  const auto methods = hostMethods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "RewardVideoAD"), 2);
  EXPECT_EQ(results().earnCoin(), won) << "nothing without a reward";
  // Drains the records from opening and from the requests, leaving only what the rewards log.
  analyticsSince();
  videoRewarded();
  at(8.0);
  videoRewarded();
  at(9.0);
  EXPECT_EQ(results().earnCoin(), 2 * won);
  // Only the extra amount is added, as the original prize was booked on opening. The second reward
  // adds nothing, so the total is twice the prize and not more.
  EXPECT_EQ(SingalPlayerEarnCoin, booked + won);
  EXPECT_EQ(stored("SingalPlayerEarnCoin"), booked + won);
  EXPECT_EQ(analyticsSince(), screenAndEvent("DoubleCoinWin"));
  EXPECT_FALSE(named("double")->isVisible());
  EXPECT_FALSE(tapImage("LastCoinBoxBtn_1.png"));
}

TEST_F(Rewards, ARewardArrivingAfterCollectingDoublesNothing) {
  openSingle();
  at(4.5);
  const int won = results().earnCoin();
  const int coins = TotalCoin;
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_1.png"));
  at(6.6);
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_2.png"));
  // The collecting press is over but no coin has landed yet, so it is the press that rules out
  // doubling, not the payment.
  at(7.5);
  videoRewarded();
  at(9.55);  // four coins have landed: the fifth is still in the air
  EXPECT_EQ(results().earnCoin(), won);
  EXPECT_EQ(text("prize"), std::to_string(won));
  // The press at 6.6 s ends at 6.8 s, so the coins land from 9.2 to 9.6 s and all five are in by
  // now.
  at(9.7);
  EXPECT_EQ(TotalCoin, coins + won);
  EXPECT_EQ(SingalPlayerEarnCoin, won) << "only the booking of the game itself";
}

TEST_F(Rewards, NextWaitsOutTheRevealAndTheAnnouncementAndActsOnce) {
  openBattle(true);
  at(1.1);
  EXPECT_TRUE(screenFields()["touchLocked"]);
  at(1.3);
  EXPECT_FALSE(screenFields()["touchLocked"]);
  // A fixed point rather than an image, so the tap is made at Next's place whether or not the
  // button can be found there.
  const engine::Vec2 nextSpot{320.f, GameLayerPositionY + 52.f};
  for (double t : {5.0, kRevealStart + 5.0, kRevealStart + 15.0, kAnnounced + 1.0, kAnnounced + 2.4}) {
    at(t);
    // Clears the reveal's own sounds, so a button sound heard next can only come from this tap.
    forgetSounds();
    tap(nextSpot);
    EXPECT_FALSE(tapSounded()) << "at " << t << " s";
    EXPECT_FALSE(screenFields()["boxOpen"]);
  }
  EXPECT_TRUE(named("next")->isVisible());
  at(kNextTappable);
  ASSERT_TRUE(tapImage("BattleNextBtn.png"));
  EXPECT_TRUE(tapSounded());
  // The drop from 255 to 254 marks the button as used: it looks the same, but only a fully opaque
  // Next responds.
  EXPECT_EQ(named("next")->getOpacity(), 254);
  tap(nextSpot);
  EXPECT_FALSE(tapSounded()) << "a second tap finds it no longer opaque";
  at(kNextTappable + 0.9);
  EXPECT_FALSE(screenFields()["boxOpen"]);
  at(kNextTappable + 1.05);
  EXPECT_FALSE(named("next")->isVisible());
  EXPECT_TRUE(screenFields()["boxOpen"]);
  for (const auto& letter : named("winner layer")->getChildren()) {
    EXPECT_FALSE(letter->isVisible());
    EXPECT_EQ(letter->getPosition(), (engine::Vec2{100000, 100000}));
  }
}

TEST_F(Rewards, AWonBattlePaysTheBoxAndADoublingGoesToSinglePlayerEarnings) {
  openBattle(true);
  at(kNextTappable);
  ASSERT_TRUE(tapImage("BattleNextBtn.png"));
  // Next needs one second to open the box, and from here the box runs on the same timetable as in
  // single player.
  const double box = kNextTappable + 1.0;
  at(box + 2.7);
  const int won = results().earnCoin();
  EXPECT_EQ(MultiPlayerEarnCoin, won);
  EXPECT_EQ(countBattleWin, 1);
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_1.png"));
  at(box + 3.5);
  videoRewarded();
  at(box + 4.2);
  EXPECT_EQ(SingalPlayerEarnCoin, won) << "doubled into single-player earnings in battle mode too";
  EXPECT_EQ(MultiPlayerEarnCoin, won);
  const int coins = TotalCoin;
  at(box + 4.8);
  ASSERT_TRUE(tapImage("LastCoinBoxBtn_2.png"));
  // The press takes 0.2 s, the first landing follows 2.4 s later and the last 0.4 s after that,
  // 3.0 s in all, so by 3.1 s everything is paid.
  at(box + 4.8 + 3.1);
  EXPECT_EQ(TotalCoin, coins + 2 * won);
  EXPECT_EQ(runningClass(), "LoadingScreen");
}

TEST_F(Rewards, ALostBattlePaysNothingYetBooksTheCoins) {
  openBattle(false);
  const int coins = TotalCoin;
  at(kNextTappable);
  ASSERT_TRUE(tapImage("BattleNextBtn.png"));
  forgetSounds();
  // At the moment when a win opens the box, a loss has already moved on to the next screen.
  at(kNextTappable + 1.05);
  EXPECT_EQ(runningClass(), "LoadingScreen");
  EXPECT_EQ(TotalCoin, coins);
  EXPECT_EQ(stored("TotalCoin"), coins);
  // The earnings figure grows by a full prize although TotalCoin stays as it was, so the two must
  // not be expected to match.
  EXPECT_GE(MultiPlayerEarnCoin, 100);
  EXPECT_EQ(MultiPlayerGamePlay, 1);
  EXPECT_EQ(countBattleWin, 0);
  EXPECT_EQ(audio().currentMusic(), "CollegeMusicSoun.mp3");
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"CollegeMusicSoun.mp3"}));
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), MusicSound);
}

}  // namespace

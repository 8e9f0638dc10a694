#include <gtest/gtest.h>

#include <array>

#include "battle/battle_rules.h"
#include "battle/battle_judging.h"
#include "battle_fixture.h"

namespace {

class BattleOutcome : public BattleTest {
 protected:
  // One battle judged with g + h dressed categories; answers MyWin.
  static bool battle(int g, int h) {
    dress(g, h);
    std::array<int, kCategoryCount> itemCounts{};
    fillCategoryItemCount(itemCounts);
    return decideBattle(itemCounts).MyWin;
  }
  static void setStreak(int level, int streak, int target, int loseChance) {
    seed("LevelInt", LevelInt, level);
    seed("CuntinueWIn", CuntinueWIn, streak);
    seed("WhichTargetWin", WhichTargetWin, target);
    seed("LoseChance", LoseChance, loseChance);
  }
  // Every counter the outcome writes agrees with its key.
  static void expectMirrored() {
    EXPECT_EQ(stored("CuntinueWIn"), CuntinueWIn);
    EXPECT_EQ(stored("WhichTargetWin"), WhichTargetWin);
    EXPECT_EQ(stored("LoseChance"), LoseChance);
  }
};

TEST_F(BattleOutcome, FirstFourFullEnoughBattlesAfterLaunchAreWonAtAnyLevel) {
  for (int level : {0, 2, 3, 10, 60}) {
    SCOPED_TRACE(level);
    SetUp();
    setStreak(level, 0, 9, 0);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_TRUE(battle(5, 3));
      EXPECT_EQ(stored("GameStartNewDay"), i);
    }
    expectMirrored();
  }
}

TEST_F(BattleOutcome, FifthBattleAfterLaunchFacesTheStreakRules) {
  // The four launch wins grow the streak to the target: the fifth is the forced loss.
  setStreak(10, 0, 4, 0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(battle(6, 3));
  EXPECT_EQ(CuntinueWIn, 4);
  EXPECT_FALSE(battle(6, 3));
  EXPECT_EQ(CuntinueWIn, 0);
  EXPECT_GE(WhichTargetWin, 3);
  EXPECT_LE(WhichTargetWin, 5);
  EXPECT_EQ(LoseChance, 1);  // nine dressed: a qualifying loss
  EXPECT_EQ(stored("GameStartNewDay"), 4);
  expectMirrored();
}

TEST_F(BattleOutcome, SevenDressedAlwaysLoseAndGrantNothing) {
  for (int level : {0, 10}) {
    SetUp();
    setStreak(level, 1, 3, 2);
    EXPECT_FALSE(battle(7, 0)) << level;
    EXPECT_FALSE(battle(4, 3)) << level;
    EXPECT_EQ(stored("GameStartNewDay"), 0);
    EXPECT_EQ(LoseChance, 2);  // fewer than nine: not a qualifying loss
  }
}

TEST_F(BattleOutcome, StreakAtTargetLosesEvenWithTwoQualifyingLosses) {
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 4);
  setStreak(5, 3, 3, 2);
  EXPECT_FALSE(battle(12, 12));
  EXPECT_EQ(LoseChance, 3);
  EXPECT_EQ(CuntinueWIn, 0);
  expectMirrored();
}

TEST_F(BattleOutcome, TwoQualifyingLossesGrantTheNextBattle) {
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 4);
  setStreak(5, 2, 2, 0);
  EXPECT_FALSE(battle(6, 3));  // forced loss, nine dressed
  EXPECT_EQ(LoseChance, 1);
  seed("WhichTargetWin", WhichTargetWin, CuntinueWIn);  // force the second loss
  EXPECT_FALSE(battle(6, 3));
  EXPECT_EQ(LoseChance, 2);
  EXPECT_TRUE(battle(6, 3));  // granted
  EXPECT_EQ(LoseChance, 0);
  EXPECT_EQ(CuntinueWIn, 1);
  EXPECT_EQ(stored("GameStartNewDay"), 4);  // a granted win is no launch win
  expectMirrored();
}

TEST_F(BattleOutcome, ALossWithEightDressedDoesNotCountTowardAGrant) {
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 4);
  setStreak(5, 2, 2, 1);
  EXPECT_FALSE(battle(5, 3));
  EXPECT_EQ(LoseChance, 1);
  EXPECT_EQ(CuntinueWIn, 0);
}

TEST_F(BattleOutcome, StreakPastTheTargetForcesNoLoss) {
  // Equality ends a streak, so one that grew past its target is left to the draws.
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 4);
  int wins = 0;
  for (int i = 0; i < 40; ++i) {
    setStreak(5, 4, 3, 0);
    wins += battle(6, 6) ? 1 : 0;
  }
  EXPECT_GT(wins, 0);
  EXPECT_LT(wins, 40);
}

TEST_F(BattleOutcome, WinAtLevelTwoSetsTheFirstStreakTarget) {
  setStreak(2, 0, 0, 0);
  EXPECT_TRUE(battle(8, 0));
  EXPECT_EQ(WhichTargetWin, 3);
  EXPECT_EQ(CuntinueWIn, 0);  // streaks count from level 4
  expectMirrored();
}

TEST_F(BattleOutcome, WinClearsASingleQualifyingLoss) {
  setStreak(5, 0, 3, 1);
  EXPECT_TRUE(battle(8, 0));  // a launch win
  EXPECT_EQ(LoseChance, 0);
  EXPECT_EQ(CuntinueWIn, 1);
  expectMirrored();
}

TEST_F(BattleOutcome, LossesBelowLevelFourChangeNoCounter) {
  setStreak(3, 2, 3, 1);
  EXPECT_FALSE(battle(3, 3));
  EXPECT_EQ(CuntinueWIn, 2);
  EXPECT_EQ(WhichTargetWin, 3);
  EXPECT_EQ(LoseChance, 1);
}

TEST(WinChances, FollowTheLevelBands) {
  struct Case {
    int level;
    double chance;
  };
  // Level 3 with streak and target both 0: below level 4 the streak test is skipped.
  const Case cases[] = {{0, 13.0 / 20}, {3, 13.0 / 20}, {20, 13.0 / 20}, {21, 12.0 / 20},
                        {50, 12.0 / 20}, {51, 0.5},     {500, 0.5}};
  constexpr int kDraws = 20000;
  for (const Case& c : cases) {
    engine::Random rng;
    rng.seed(static_cast<std::uint64_t>(1000 + c.level));
    StreakCounters k;
    k.GameStartNewDay = 4;
    k.LevelInt = c.level;
    k.WhichTargetWin = c.level < 4 ? 0 : 3;
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) wins += decideOutcome({12, 12}, k, rng).playerWins ? 1 : 0;
    // About 4.5 standard deviations; 13 in 20 and 12 in 20 lie 0.05 apart.
    EXPECT_NEAR(static_cast<double>(wins) / kDraws, c.chance, 0.015) << c.level;
  }
}

TEST(WinChances, ADrawnWinCountsAsALaunchWin) {
  engine::Random rng;
  rng.seed(7);
  StreakCounters k;
  k.GameStartNewDay = 9;
  k.LevelInt = 30;
  k.WhichTargetWin = 4;
  for (int i = 0; i < 50; ++i) {
    const OutcomeResult r = decideOutcome({12, 12}, k, rng);
    const bool written = !r.writes.empty() && r.writes.front() == CounterWrite{"GameStartNewDay", 10};
    EXPECT_EQ(written, r.playerWins);
    EXPECT_EQ(r.counters.GameStartNewDay, r.playerWins ? 10 : 9);
  }
}

}  // namespace

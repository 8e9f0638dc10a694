/*
 * Checks what bookFinishedGame() adds to the player's record in either mode, and which wins raise
 * the rank. The tests prepare globals and stored keys, book a game and compare both afterwards.
 * The coins are drawn at random, so totals are expected as the starting value plus the amount the
 * call answers.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/battle_judging.h"
#include "battle_fixture.h"

namespace {

class Booking : public BattleTest {
 protected:
  // Books one game; answers the EarnCoin drawn.
  static int book(bool single, bool won) {
    // The mode reaches the booking through this global and not as an argument, so it is set anew
    // on every call.
    Playsingal = single;
    return bookFinishedGame(won);
  }
};

TEST_F(Booking, SinglePlayerBooksOnlyItsOwnRecord) {
  seed("SingalPlayerEarnCoin", SingalPlayerEarnCoin, 500);
  seed("AverageScoreCount", AverageScoreCount, 40);
  seed("countBattleWin", countBattleWin, 31);
  const int earned = book(true, false);
  EXPECT_EQ(SingalPlayerEarnCoin, 500 + earned);
  EXPECT_EQ(SingalPlayerGamePlay, 1);
  // Despite its name this is a running sum: it grows by the same coins as the earnings.
  EXPECT_EQ(AverageScoreCount, 40 + earned);
  EXPECT_EQ(stored("SingalPlayerEarnCoin"), SingalPlayerEarnCoin);
  EXPECT_EQ(stored("SingalPlayerGamePlay"), 1);
  EXPECT_EQ(stored("AverageScoreCount"), AverageScoreCount);
  EXPECT_EQ(MultiPlayerGamePlay, 0);
  EXPECT_EQ(countBattleWin, 31);
  EXPECT_EQ(stored("countBattleWin"), 31);
}

TEST_F(Booking, ABattleLossStillBooksTheDrawnCoins) {
  const int earned = book(false, false);
  EXPECT_EQ(MultiPlayerEarnCoin, earned);
  EXPECT_EQ(stored("MultiPlayerEarnCoin"), earned);
  EXPECT_EQ(stored("MultiPlayerGamePlay"), 1);
  EXPECT_EQ(countBattleWin, 0);
  EXPECT_EQ(SingalPlayerGamePlay, 0);
}

TEST_F(Booking, EarnCoinIsAMultipleOf25From100To300) {
  std::set<int> seen;
  // Alternates the two modes, so both feed the one set of nine values. With 500 draws, missing a
  // value by chance is practically ruled out if they are about equally likely.
  for (int i = 0; i < 500; ++i) seen.insert(book(i % 2 == 0, false));
  EXPECT_EQ(seen, (std::set<int>{100, 125, 150, 175, 200, 225, 250, 275, 300}));
}

TEST_F(Booking, RankRisesAt32And42And52Wins) {
  struct Case {
    int storedWins;
    bool rises;
  };
  // The win being booked counts: 31 stored wins become 32 and raise the rank, while 32 become 33
  // and do not. 21 become 22, which is too early.
  const Case cases[] = {{21, false}, {30, false}, {31, true}, {32, false},
                        {41, true},  {51, true},  {61, true}, {62, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedWins + 1);
    SetUp();
    seed("countBattleWin", countBattleWin, c.storedWins);
    NativeBridge::SetUserDefaultInt("CurrentLevel", 6);
    NativeBridge::SetUserDefaultInt("AvatarTagSelected", 5);
    CurrentLevel = 99;  // the booking starts from the stored rank, not the global
    book(false, true);
    EXPECT_EQ(countBattleWin, c.storedWins + 1);
    EXPECT_EQ(stored("countBattleWin"), c.storedWins + 1);
    if (c.rises) {
      EXPECT_EQ(CurrentLevel, 7);
      // The tag ends one above the new rank, 8 for rank 7, whatever its stored 5 would suggest.
      EXPECT_EQ(AvatarTagSelected, 8);
      EXPECT_EQ(stored("CurrentLevel"), 7);
      EXPECT_EQ(stored("AvatarTagSelected"), 8);
    } else {
      EXPECT_EQ(CurrentLevel, 6);
      EXPECT_EQ(AvatarTagSelected, 6);  // in memory only
      EXPECT_EQ(stored("CurrentLevel"), 6);
      EXPECT_EQ(stored("AvatarTagSelected"), 5);
    }
  }
}

TEST_F(Booking, WinCountComesFromTheStore) {
  // Global and store disagree on purpose: 11 can only come from the stored 10, and the global's 3
  // is overwritten.
  countBattleWin = 3;
  NativeBridge::SetUserDefaultInt("countBattleWin", 10);
  book(false, true);
  EXPECT_EQ(countBattleWin, 11);
}

}  // namespace

/*
 * Checks that judgeCurrentOutfit() turns the outfit held in the globals into a JSON answer and
 * updates the counters on the way. In battle mode it decides the winner, draws the scores and the
 * opponent's outfit, and books the game; in single-player mode it only books. The tests hold the
 * answer against the globals and the store.
 */
#include "script/judge_command.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "play/outfit_state.h"

namespace {

class Judge : public BattleTest {};

TEST_F(Judge, BattleModeDecidesScoresAndBooks) {
  dress(8, 4);
  // Category 12 starts empty, so the 1 found there afterwards was put in by the judging.
  DressupSetItem[12] = 0;
  NativeBridge::SetUserDefaultInt("RowWin", 2);
  const nlohmann::json r = judgeCurrentOutfit();
  for (const char* key : {"MyWin", "MyScore1", "MyScore2", "OppScore1", "OppScore2",
                          "OppUseItem1", "OppUseItem3", "OppSetItem", "EarnCoin"}) {
    EXPECT_TRUE(r.contains(key)) << key;
  }
  EXPECT_EQ(DressupSetItem[12], 1);  // the backdrop counts
  EXPECT_TRUE(r["MyWin"].get<bool>());  // a launch win: eight plus the backdrop
  EXPECT_GT(r["MyScore1"].get<int>() + r["MyScore2"].get<int>(),
            r["OppScore1"].get<int>() + r["OppScore2"].get<int>());
  EXPECT_EQ(r["OppSetItem"].size(), 24u);
  EXPECT_EQ(stored("GameStartNewDay"), 1);
  EXPECT_EQ(countBattleWin, 1);
  EXPECT_EQ(MultiPlayerEarnCoin, r["EarnCoin"].get<int>());
  // The winner announcement is not part of judging.
  EXPECT_EQ(LevelInt, 0);
  EXPECT_EQ(stored("LevelInt"), 0);
  EXPECT_EQ(stored("RowWin"), 2);
}

TEST_F(Judge, AnUntouchedPlayScreenCountsOnlyTheBackdropAndLoses) {
  storeOutfitInGlobals(newPlayScreenOutfit());
  const nlohmann::json r = judgeCurrentOutfit();
  // The backdrop alone is one dressed category, too few for a launch win, yet the game is still
  // booked as played.
  EXPECT_FALSE(r["MyWin"].get<bool>());
  EXPECT_EQ(stored("GameStartNewDay"), 0);
  EXPECT_EQ(countBattleWin, 0);
  EXPECT_EQ(MultiPlayerGamePlay, 1);
}

TEST_F(Judge, SinglePlayerOnlyBooks) {
  // Even a full outfit wins nothing in this mode, so the loss comes from the mode and not from the
  // dressed count.
  dress(12, 12);
  Playsingal = true;
  const nlohmann::json r = judgeCurrentOutfit();
  EXPECT_FALSE(r["MyWin"].get<bool>());
  EXPECT_EQ(r["MyScore1"].get<int>(), 0);
  EXPECT_EQ(stored("GameStartNewDay"), 0);
  EXPECT_EQ(countBattleWin, 0);
  EXPECT_EQ(SingalPlayerGamePlay, 1);
  EXPECT_EQ(SingalPlayerEarnCoin, r["EarnCoin"].get<int>());
}

}  // namespace

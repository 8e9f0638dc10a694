/*
 * Runs the battle rules on the live game state: it gathers globals and stored values into the
 * rules' inputs and hands the counter writes they return to applyCounterWrites. In decideBattle
 * the outcome comes first, because the scores and the opponent's outfit are both drawn to fit it.
 * Each call draws afresh from the shared generator and moves the counters, so calling it twice for
 * one game counts as two.
 */
#include "battle/battle_judging.h"

#include <vector>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "battle/battle_rules.h"
#include "battle/saved_counters.h"
#include "engine/random.h"

BattleResult decideBattle(std::span<const int, kCategoryCount> itemCounts) {
  const DressedCount dressed = countDressed(std::span<const int>(DressupSetItem));
  const OutcomeResult outcome = decideOutcome(dressed, currentStreakCounters(), engine::rng());
  // The next decision reads the streak from the saved counters, so the change must be written
  // before this result is used.
  applyCounterWrites(outcome.writes);

  BattleResult result;
  result.MyWin = outcome.playerWins;
  const BattleScores scores = drawScores(result.MyWin, dressed, engine::rng());
  result.MyScore1 = scores.MyScore1;
  result.MyScore2 = scores.MyScore2;
  result.OppScore1 = scores.OppScore1;
  result.OppScore2 = scores.OppScore2;

  const OpponentOutfit opp = drawOpponentOutfit(result.MyWin, itemCounts, engine::rng());
  result.OppUseItem1 = opp.OppUseItem1;
  result.OppUseItem3 = opp.OppUseItem3;
  result.OppSetItem = opp.OppSetItem;
  return result;
}

int bookFinishedGame(bool playerWon) {
  BookingInput input;
  input.singlePlayer = Playsingal;
  input.playerWon = playerWon;
  input.record = currentPlayerRecord();
  input.storedCountBattleWin = NativeBridge::GetUserDefaultInt("countBattleWin");
  input.storedCurrentLevel = NativeBridge::GetUserDefaultInt("CurrentLevel");
  const BookingResult booking = bookGame(input, engine::rng());
  // The new totals leave through these writes; the caller gets only the coins.
  applyCounterWrites(booking.writes);
  return booking.EarnCoin;
}

nlohmann::json battleFields(const BattleResult& battle, int earnCoin) {
  return {
      {"MyWin", battle.MyWin},
      {"MyScore1", battle.MyScore1},
      {"MyScore2", battle.MyScore2},
      {"OppScore1", battle.OppScore1},
      {"OppScore2", battle.OppScore2},
      {"OppUseItem1", battle.OppUseItem1},
      {"OppUseItem3", battle.OppUseItem3},
      {"OppSetItem", std::vector<int>(battle.OppSetItem.begin(), battle.OppSetItem.end())},
      {"EarnCoin", earnCoin},
  };
}

#include "battle/winning_class.h"

#include <algorithm>
#include <span>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "battle/battle_rules.h"
#include "battle/saved_counters.h"
#include "engine/random.h"

void WinningClass::ScoreCalculate() {
  const DressedCount dressed = countDressed(std::span<const int>(DressupSetItem));
  const OutcomeResult outcome = decideOutcome(dressed, currentStreakCounters(), engine::rng());
  applyCounterWrites(outcome.writes);
  MyWin = outcome.playerWins;

  const BattleScores scores = drawScores(MyWin, dressed, engine::rng());
  MyScore1 = scores.MyScore1;
  MyScore2 = scores.MyScore2;
  OppScore1 = scores.OppScore1;
  OppScore2 = scores.OppScore2;

  const OpponentOutfit opp = drawOpponentOutfit(MyWin, CategoryItemCount, engine::rng());
  OppUseItem1 = opp.OppUseItem1;
  OppUseItem3 = opp.OppUseItem3;
  std::copy(opp.OppSetItem.begin(), opp.OppSetItem.end(), OppSetItem);
}

void WinningClass::SetUseProfileValue() {
  BookingInput input;
  input.singlePlayer = Playsingal;
  input.playerWon = MyWin;
  input.record = currentPlayerRecord();
  input.storedCountBattleWin = NativeBridge::GetUserDefaultInt("countBattleWin");
  input.storedCurrentLevel = NativeBridge::GetUserDefaultInt("CurrentLevel");
  const BookingResult booking = bookGame(input, engine::rng());
  EarnCoin = booking.EarnCoin;
  applyCounterWrites(booking.writes);
}

/*
 * Judges the look in the globals in one call; outside battle mode a default BattleResult replaces
 * the decided one, so booking and reporting share one path.
 */
#include "script/judge_command.h"

#include <array>

#include "app/game_globals.h"
#include "battle/battle_judging.h"

nlohmann::json judgeCurrentOutfit() {
  std::array<int, kCategoryCount> itemCounts{};
  fillCategoryItemCount(itemCounts);
  if (DressupSetItem[kBackdropCategory] == 0) DressupSetItem[kBackdropCategory] = 1;
  const BattleResult battle = Playsingal ? BattleResult{} : decideBattle(itemCounts);
  const int earned = bookFinishedGame(battle.MyWin);
  return battleFields(battle, earned);
}

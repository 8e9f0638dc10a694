#include "script/judge_command.h"

#include <array>
#include <vector>

#include "app/game_globals.h"
#include "battle/battle_judging.h"

nlohmann::json judgeCurrentOutfit() {
  std::array<int, kCategoryCount> itemCounts{};
  fillCategoryItemCount(itemCounts);
  if (DressupSetItem[kBackdropCategory] == 0) DressupSetItem[kBackdropCategory] = 1;
  const BattleResult battle = Playsingal ? BattleResult{} : decideBattle(itemCounts);
  const int earned = bookFinishedGame(battle.MyWin);
  return {
      {"MyWin", battle.MyWin},
      {"MyScore1", battle.MyScore1},
      {"MyScore2", battle.MyScore2},
      {"OppScore1", battle.OppScore1},
      {"OppScore2", battle.OppScore2},
      {"OppUseItem1", battle.OppUseItem1},
      {"OppUseItem3", battle.OppUseItem3},
      {"OppSetItem", std::vector<int>(battle.OppSetItem.begin(), battle.OppSetItem.end())},
      {"EarnCoin", earned},
  };
}

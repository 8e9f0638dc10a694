#include "script/judge_command.h"

#include <iterator>
#include <memory>
#include <vector>

#include "app/game_globals.h"
#include "battle/winning_class.h"

nlohmann::json judgeCurrentOutfit() {
  auto screen = std::make_shared<WinningClass>();
  fillCategoryItemCount(screen->CategoryItemCount);
  if (DressupSetItem[kBackdropCategory] == 0) DressupSetItem[kBackdropCategory] = 1;
  if (!Playsingal) screen->ScoreCalculate();
  screen->SetUseProfileValue();
  return {
      {"MyWin", screen->MyWin},
      {"MyScore1", screen->MyScore1},
      {"MyScore2", screen->MyScore2},
      {"OppScore1", screen->OppScore1},
      {"OppScore2", screen->OppScore2},
      {"OppUseItem1", screen->OppUseItem1},
      {"OppUseItem3", screen->OppUseItem3},
      {"OppSetItem", std::vector<int>(std::begin(screen->OppSetItem), std::end(screen->OppSetItem))},
      {"EarnCoin", screen->EarnCoin},
  };
}

// The driver's way to judge the current look without the results screen's reveal.
#pragma once

#include <nlohmann/json.hpp>

// As the results screen does on entry: a backdrop of 0 becomes 1; in battle mode (Playsingal
// false) WinningClass::ScoreCalculate decides the battle; in both modes
// WinningClass::SetUseProfileValue books the game. The saved counters change exactly as those
// two calls change them; the winner announcement (LevelInt, "RowWin") is not part of judging.
// Returns MyWin, MyScore1, MyScore2, OppScore1, OppScore2, OppUseItem1, OppUseItem3,
// OppSetItem (24 items, category c at c - 1) and EarnCoin.
nlohmann::json judgeCurrentOutfit();

// The driver's way to judge the current look without the results screen's reveal.
#pragma once

#include <nlohmann/json.hpp>

// As the results screen does on entry: a backdrop of 0 becomes 1; in battle mode (Playsingal
// false) the battle is decided (decideBattle); in both modes the game is booked
// (bookFinishedGame), as the results screen's ScoreCalculate and SetUseProfileValue do, and the
// saved counters change exactly as there. The winner announcement (LevelInt, "RowWin") is not
// part of judging.
// Returns MyWin, MyScore1, MyScore2, OppScore1, OppScore2, OppUseItem1, OppUseItem3,
// OppSetItem (24 items, category c at c - 1) and EarnCoin.
nlohmann::json judgeCurrentOutfit();

// Judging a finished look on the game's state: the battle rules read from the current outfit,
// the saved streak counters and the player's record, with every counter they change written
// at once. The results screen judges through these, and so does the driver's `judge`, without
// a scene.
#pragma once

#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "play/outfit_catalog.h"

// A battle as the rules decided it: who wins, the four scores, the opponent's outfit.
struct BattleResult {
  bool MyWin = false;
  int MyScore1 = 0;  // categories 1 to 12
  int MyScore2 = 0;  // categories 13 to 24
  int OppScore1 = 0;
  int OppScore2 = 0;
  std::array<int, kCategoryCount> OppSetItem{};  // category c at c - 1; 0 = starting item
  bool OppUseItem1 = false;  // the opponent wears a dress, not a top
  bool OppUseItem3 = false;  // the opponent wears jeans, not a skirt
};

// Battle mode, once per game, on DressupSetItem with its backdrop already non-zero: decides
// MyWin from the outfit and the streak counters (saving their changes), draws the four scores
// so the winner leads, and draws the opponent's outfit from `itemCounts`.
[[nodiscard]] BattleResult decideBattle(std::span<const int, kCategoryCount> itemCounts);

// The battle and the game's coins by the game's names: MyWin, MyScore1, MyScore2, OppScore1,
// OppScore2, OppUseItem1, OppUseItem3, OppSetItem (category c at c - 1) and EarnCoin.
[[nodiscard]] nlohmann::json battleFields(const BattleResult& battle, int earnCoin);

// Books a finished game into the player's record in the mode Playsingal says (`playerWon` is
// read in battle mode only) and answers the coins drawn for it, EarnCoin.
[[nodiscard]] int bookFinishedGame(bool playerWon);

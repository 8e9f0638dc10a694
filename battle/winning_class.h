// The results screen. It decides a battle before showing anything, reveals both looks and
// scores, and books the finished game. The screen's building and animations come with the
// results screen itself; here are its fields and the two rule methods.
#pragma once

#include <string>

#include "engine/layer.h"
#include "play/outfit_catalog.h"

class WinningClass : public engine::Scene {
 public:
  WinningClass() = default;
  [[nodiscard]] std::string className() const override { return "WinningClass"; }

  // Battle mode only, once per screen, after CategoryItemCount is filled and the backdrop
  // (DressupSetItem[12]) made non-zero: decides MyWin from the player's outfit and the streak
  // counters (saving their changes at once), draws the four scores so the winner leads, and
  // draws the opponent's outfit.
  void ScoreCalculate();
  // Both modes: draws EarnCoin and books the game into the player's record. In battle mode it
  // reads MyWin, so it runs after ScoreCalculate.
  void SetUseProfileValue();

  bool MyWin = false;
  int MyScore1 = 0;   // categories 1 to 12
  int MyScore2 = 0;   // categories 13 to 24
  int OppScore1 = 0;
  int OppScore2 = 0;
  int OppSetItem[kCategoryCount] = {};         // category c at c - 1; 0 = starting item
  int CategoryItemCount[kCategoryCount] = {};  // filled when the screen is built
  bool OppUseItem1 = false;  // the opponent wears a dress, not a top
  bool OppUseItem3 = false;  // the opponent wears jeans, not a skirt
  int EarnCoin = 0;
};

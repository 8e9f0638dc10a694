// A fresh record, store and generator for each battle test, and outfits by dressed count.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "engine/random.h"
#include "engine/services.h"

class BattleTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::services().resetToHeadless();
    engine::rng().seed(20261223);
    for (int* g : {&LevelInt, &CuntinueWIn, &WhichTargetWin, &LoseChance, &countBattleWin,
                   &CurrentLevel, &AverageScoreCount, &SingalPlayerEarnCoin,
                   &SingalPlayerGamePlay, &MultiPlayerEarnCoin, &MultiPlayerGamePlay}) {
      *g = 0;
    }
    AvatarTagSelected = 1;
    Playsingal = false;
    std::fill(std::begin(DressupSetItem), std::end(DressupSetItem), 0);
  }

  // Dresses `g` of categories 1 to 12 (from 1 up) and `h` of 13 to 24; the rest at item 0.
  static void dress(int g, int h) {
    std::fill(std::begin(DressupSetItem), std::end(DressupSetItem), 0);
    for (int c = 1; c <= g; ++c) DressupSetItem[c] = 1;
    for (int c = 13; c < 13 + h; ++c) DressupSetItem[c] = 2;
  }

  static int stored(const std::string& key) { return NativeBridge::GetUserDefaultInt(key); }

  // Sets a mirrored counter the way the launch leaves it: global and key alike.
  static void seed(const std::string& key, int& global, int value) {
    global = value;
    NativeBridge::SetUserDefaultInt(key, value);
  }
};

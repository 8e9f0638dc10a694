#include "battle/saved_counters.h"

#include <array>
#include <string_view>

#include "app/game_globals.h"
#include "app/native_bridge.h"

namespace {

struct MirroredCounter {
  std::string_view key;
  int* global;
};

// Every int global the battle rules change, under its saved key.
const std::array<MirroredCounter, 12> kMirrored = {{
    {"LevelInt", &LevelInt},
    {"CuntinueWIn", &CuntinueWIn},
    {"WhichTargetWin", &WhichTargetWin},
    {"LoseChance", &LoseChance},
    {"SingalPlayerEarnCoin", &SingalPlayerEarnCoin},
    {"SingalPlayerGamePlay", &SingalPlayerGamePlay},
    {"AverageScoreCount", &AverageScoreCount},
    {"MultiPlayerEarnCoin", &MultiPlayerEarnCoin},
    {"MultiPlayerGamePlay", &MultiPlayerGamePlay},
    {"countBattleWin", &countBattleWin},
    {"CurrentLevel", &CurrentLevel},
    {"AvatarTagSelected", &AvatarTagSelected},
}};

int* globalFor(std::string_view key) {
  for (const MirroredCounter& m : kMirrored) {
    if (m.key == key) return m.global;
  }
  return nullptr;
}

}  // namespace

void applyCounterWrites(std::span<const CounterWrite> writes) {
  for (const CounterWrite& w : writes) {
    if (int* global = globalFor(w.key)) *global = w.value;
    if (w.saved) NativeBridge::SetUserDefaultInt(w.key, w.value);
  }
}

StreakCounters currentStreakCounters() {
  StreakCounters k;
  k.GameStartNewDay = NativeBridge::GetUserDefaultInt("GameStartNewDay");
  k.LevelInt = LevelInt;
  k.CuntinueWIn = CuntinueWIn;
  k.WhichTargetWin = WhichTargetWin;
  k.LoseChance = LoseChance;
  return k;
}

PlayerRecord currentPlayerRecord() {
  PlayerRecord p;
  p.SingalPlayerEarnCoin = SingalPlayerEarnCoin;
  p.SingalPlayerGamePlay = SingalPlayerGamePlay;
  p.AverageScoreCount = AverageScoreCount;
  p.MultiPlayerEarnCoin = MultiPlayerEarnCoin;
  p.MultiPlayerGamePlay = MultiPlayerGamePlay;
  p.countBattleWin = countBattleWin;
  p.CurrentLevel = CurrentLevel;
  p.AvatarTagSelected = AvatarTagSelected;
  return p;
}

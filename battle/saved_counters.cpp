/*
 * Moves battle counters between memory and the saved store. applyCounterWrites() pushes changes
 * out, looking up each key's global through globalFor(), while the two current...() functions
 * gather the present values into plain structs for the battle rules.
 */
#include "battle/saved_counters.h"

#include <string_view>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/saved_globals.h"

namespace {

// The int global that mirrors the key, if any.
int* globalFor(std::string_view key) {
  const SavedGlobal* saved = findSavedGlobal(key);
  // A key whose global is not an int is treated like a key without one.
  if (!saved || !std::holds_alternative<int*>(saved->global)) return nullptr;
  return std::get<int*>(saved->global);
}

}  // namespace

// Entries apply in order, so the last one wins if a key appears twice. An unsaved entry changes
// only the global.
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

// The result is a copy: later changes to the globals do not reach it.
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

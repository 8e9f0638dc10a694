/*
 * Fills the store with the state of a new install. seedFirstLaunch() writes the typed table, then
 * a random player name, then one lock flag per item, all inside one transaction that is flushed
 * after the commit. The type held by each table entry selects the setter, so a literal's type
 * matters as much as its value: 0 is stored as an int, false as a bool.
 */
#include "app/first_launch_seed.h"

#include <cstdio>

#include "app/game_globals.h"
#include "engine/key_value_store.h"
#include "engine/random.h"

const std::vector<SeedValue>& firstLaunchValues() {
  static const std::vector<SeedValue> values = {
      {"isGameLaunchFirstTime1", true},
      {"isMusicOn", true},
      {"isSoundOn", true},
      {"MusicSound", 0.1f},
      {"SFXSound", 0.7f},
      {"IsRivewDone", false},
      {"TotalCoin", 1000},
      {"AvatarSelected", 1},
      {"AvatarTagSelected", 1},
      {"countBattleWin", 0},
      {"AverageScoreCount", 0},
      {"SingalPlayerEarnCoin", 0},
      {"SingalPlayerGamePlay", 0},
      {"MultiPlayerEarnCoin", 0},
      {"MultiPlayerGamePlay", 0},
      {"LevelInt", 0},
      {"RowWin", 0},
      {"CuntinueWIn", 0},
      {"WhichTargetWin", 0},
      {"LoseChance", 0},
      {"isAdmobEnable", true},
  };
  return values;
}

std::string dressupCoinKey(int category, int item) {
  // Two ints of the greatest length still fit: 12 + 11 + 1 + 11 characters and the terminator make
  // 36.
  char key[48];
  std::snprintf(key, sizeof key, "DressupCoin_%d_%d", category, item);
  return key;
}

std::string randomPlayerName() {
  static constexpr char kAlphabet[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name;
  // The alphabet has 62 characters, so 61 is the last index and the string's terminator is not
  // picked.
  for (int i = 0; i < 8; ++i) name += kAlphabet[engine::rng().uniform(0, 61)];
  return name;
}

void seedFirstLaunch(engine::KeyValueStore& store) {
  store.beginTransaction();
  for (const SeedValue& v : firstLaunchValues()) {
    if (const bool* b = std::get_if<bool>(&v.value)) {
      store.setBool(v.key, *b);
    } else if (const int* i = std::get_if<int>(&v.value)) {
      store.setInt(v.key, *i);
    } else {
      store.setFloat(v.key, std::get<float>(v.value));
    }
  }
  // The global starts false, so it is brought in line with the value just stored under the same
  // name.
  isAdmobEnable = true;
  store.setString("USERNAME", randomPlayerName());
  for (int category = 1; category <= kLockCategories; ++category) {
    for (int item = 1; item <= kLockItemsPerCategory; ++item) {
      // True means unlocked: "DressupCoin_3_5" is stored as true and "DressupCoin_3_6" as false.
      store.setBool(dressupCoinKey(category, item), item <= kFreeItemsPerCategory);
    }
  }
  store.commitTransaction();
  store.flush();
}

// The saved state of a fresh install: every key with a first-launch value, then the player name
// and the 720 item locks, written in that order as one store transaction. A crash part-way
// leaves the store as it was (no marker, so the next launch seeds again); it can never leave a
// marked install without its name and locks.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {
class KeyValueStore;
}

inline constexpr int kLockCategories = 24;
inline constexpr int kLockItemsPerCategory = 30;
// Items 1 to 5 of each category start unlocked.
inline constexpr int kFreeItemsPerCategory = 5;

struct SeedValue {
  const char* key;
  std::variant<bool, int, float> value;
};

// The keys with a first-launch value, in the order they are written ("isGameLaunchFirstTime1"
// first). "USERNAME" and the locks follow them.
[[nodiscard]] const std::vector<SeedValue>& firstLaunchValues();

// "DressupCoin_<category>_<item>".
[[nodiscard]] std::string dressupCoinKey(int category, int item);

// 8 characters from the 62 digits and letters, by the process-wide generator.
[[nodiscard]] std::string randomPlayerName();

// Seeds `store` (the caller has found "isGameLaunchFirstTime1" false) and sets the in-memory
// isAdmobEnable to true.
void seedFirstLaunch(engine::KeyValueStore& store);

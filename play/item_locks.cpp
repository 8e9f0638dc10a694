/*
 * Builds the store key of an item's lock and saves unlocks and coin changes through writeSaved,
 * working out each new balance from the global TotalCoin.
 */
#include "play/item_locks.h"

#include <cstdio>

#include "app/game_globals.h"
#include "app/saved_globals.h"
#include "engine/services.h"

std::string itemLockKey(int category, int item) {
  // The prefix, two ints of up to 11 characters, the underscore and the terminator need 36 bytes.
  char key[48];
  std::snprintf(key, sizeof key, "DressupCoin_%d_%d", category, item);
  return key;
}

bool itemLockedAtBuild(int category, int item) {
  return item >= 1 && LockManage && !engine::services().store().getBool(itemLockKey(category, item));
}

void buyItem(int category, int item, int price) {
  writeSaved({{"TotalCoin", TotalCoin - price}, {itemLockKey(category, item), true}});
}

void unlockItem(int category, int item) { writeSaved({{itemLockKey(category, item), true}}); }

void addCoins(int coins) { writeSaved({{"TotalCoin", TotalCoin + coins}}); }

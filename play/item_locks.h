// The saved locks of items ("DressupCoin_%d_%d": true once unlocked) and the coin payments of
// the play screen. Every payment writes the balance and what it bought in one store
// transaction, so a crash keeps both or neither.
#pragma once

#include <string>

[[nodiscard]] std::string itemLockKey(int category, int item);
// Whether an item shows its lock badge when the item strips are built: items from 1 on, once a
// rewarded video has loaded (`LockManage`), while the saved key reads false.
[[nodiscard]] bool itemLockedAtBuild(int category, int item);
// Pays `price` coins for the item and unlocks it: "TotalCoin" and its key together.
void buyItem(int category, int item, int price);
// Unlocks the item without payment (the rewarded video).
void unlockItem(int category, int item);
// Adds coins to the balance and saves it.
void addCoins(int coins);

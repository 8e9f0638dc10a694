// The coin prices of items and what a tap on an item icon does with its lock and the balance.
#pragma once

#include <array>

// Prices by item number 0 to 30 (`itemPrice`).
inline constexpr int kPricedItems = 31;
using ItemPriceTable = std::array<int, kPricedItems>;

// 0 for items 0 to 5; from item 6 the price starts at 100 and rises after each odd item i by 50
// while i <= 10, by 100 while 11 <= i <= 20 and by 200 from 21 on.
[[nodiscard]] ItemPriceTable makeItemPrices();
// The price of an item; 0 for a number outside the table.
[[nodiscard]] int itemPriceOf(const ItemPriceTable& prices, int item);

// What tapping an item icon (not the one highlighted) leads to.
enum class ItemTapOutcome {
  StartingItem,   // item 0: put back on, never locked
  UnlockByVideo,  // a locked odd item: the more-coins pop-up in unlock mode; nothing worn
  NeedMoreCoins,  // a locked item dearer than the balance: the pop-up in coin mode
  Buy,            // a locked even item the balance covers: paid, unlocked and worn
  Wear,           // an unlocked item: worn for free
};

// `locked` is the lock badge being shown. Only even items are ever sold for coins.
[[nodiscard]] ItemTapOutcome decideItemTap(int item, bool locked, int price, int coins);

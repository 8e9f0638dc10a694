/*
 * Prices come from one running total, and a tap's outcome is settled by a chain of tests in which
 * the first match wins.
 */
#include "play/item_prices.h"

ItemPriceTable makeItemPrices() {
  ItemPriceTable prices{};
  int price = 100;
  for (int i = 6; i < kPricedItems; ++i) {
    prices[static_cast<std::size_t>(i)] = price;
    // The rise follows odd items, so they sell in pairs: 8 and 9 cost 150, 12 costs 300, 30 costs
    // 1700.
    if (i % 2 == 1) price += i <= 10 ? 50 : i <= 20 ? 100 : 200;
  }
  return prices;
}

int itemPriceOf(const ItemPriceTable& prices, int item) {
  return item >= 0 && item < kPricedItems ? prices[static_cast<std::size_t>(item)] : 0;
}

ItemTapOutcome decideItemTap(int item, bool locked, int price, int coins) {
  if (item == 0) return ItemTapOutcome::StartingItem;
  if (!locked) return ItemTapOutcome::Wear;
  if (item % 2 == 1) return ItemTapOutcome::UnlockByVideo;
  if (price > coins) return ItemTapOutcome::NeedMoreCoins;
  return ItemTapOutcome::Buy;
}

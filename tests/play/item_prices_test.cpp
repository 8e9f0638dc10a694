/*
 * Checks the price table and the decision made when an item is tapped. The decision takes item,
 * lock, price and balance as plain arguments, so its cases need no stored state.
 */
#include "play/item_prices.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemPrices, RiseAfterEachOddItemBy50Then100Then200) {
  const ItemPriceTable prices = makeItemPrices();
  // Items 0 to 5 are free and 6 costs 100. Prices then rise every second item: by 50 up to item 10
  // (200), by 100 up to item 20 (700), by 200 up to item 30 (1700).
  const int expected[kPricedItems] = {0,   0,   0,   0,   0,   0,   100, 100, 150, 150, 200,
                                      200, 300, 300, 400, 400, 500, 500, 600, 600, 700, 700,
                                      900, 900, 1100, 1100, 1300, 1300, 1500, 1500, 1700};
  for (int i = 0; i < kPricedItems; ++i) EXPECT_EQ(itemPriceOf(prices, i), expected[i]) << i;
  // Either side of the valid items 0 to 30 the price is 0.
  EXPECT_EQ(itemPriceOf(prices, -1), 0);
  EXPECT_EQ(itemPriceOf(prices, 31), 0);
}

TEST(ItemPrices, ATapChargesOnlyLockedEvenItemsTheBalanceCovers) {
  struct Case {
    int item;
    bool locked;
    int price;
    int coins;
    ItemTapOutcome outcome;
  };
  // Item 0 ignores its lock, a locked odd item asks for a video whatever the balance, and a
  // balance equal to the price is enough: 1100 coins buy item 24, 1099 do not.
  const Case cases[] = {
      {0, false, 0, 0, ItemTapOutcome::StartingItem},
      {0, true, 0, 0, ItemTapOutcome::StartingItem},
      {7, true, 100, 100000, ItemTapOutcome::UnlockByVideo},
      {7, true, 100, 0, ItemTapOutcome::UnlockByVideo},
      {24, true, 1100, 1100, ItemTapOutcome::Buy},
      {24, true, 1100, 1099, ItemTapOutcome::NeedMoreCoins},
      {6, false, 100, 0, ItemTapOutcome::Wear},
      {7, false, 100, 0, ItemTapOutcome::Wear},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decideItemTap(c.item, c.locked, c.price, c.coins), c.outcome)
        << "item " << c.item << (c.locked ? " locked" : "") << " with " << c.coins;
  }
}

}  // namespace

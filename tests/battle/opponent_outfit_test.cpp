/*
 * Draws thousands of opponent outfits from a fixed seed, for a winning and a losing player. Every
 * item is checked against the rule for its category, and the shares over all rounds are then
 * compared with the expected chances.
 */
#include <gtest/gtest.h>

#include "battle/battle_rules.h"

namespace {

TEST(OpponentOutfit, FollowsTheGarmentAndHalfCatalogueConstraints) {
  engine::Random rng;
  rng.seed(99);
  for (bool playerWins : {true, false}) {
    SCOPED_TRACE(playerWins ? "player wins" : "player loses");
    int dresses = 0, jeans = 0, skipped = 0;
    constexpr int kRounds = 4000;
    for (int i = 0; i < kRounds; ++i) {
      const OpponentOutfit o = drawOpponentOutfit(playerWins, kCategoryItemCount, rng);
      ASSERT_FALSE(o.OppUseItem1 && o.OppUseItem3);
      dresses += o.OppUseItem1;
      jeans += o.OppUseItem3;
      for (int c = 1; c <= kCategoryCount; ++c) {
        SCOPED_TRACE(c);
        // Categories count from 1 and the arrays from 0, hence the - 1. Half of an odd k is
        // rounded down: 9 items allow 1 to 4.
        const int k = kCategoryItemCount[c - 1];
        const int item = o.OppSetItem[c - 1];
        auto firstHalf = [&] { return item >= 1 && item <= k / 2; };
        if (c == 12) {
          ASSERT_EQ(item, 0);  // no backdrop
        } else if (c <= 4) {
          // Categories 1 and 2 exclude each other, and so do 3 and 4: one of each pair is worn and
          // the other stays at 0.
          const bool worn = c == 1 ? o.OppUseItem1
                          : c == 2 ? !o.OppUseItem1
                          : c == 3 ? o.OppUseItem3
                                   : !o.OppUseItem3;
          ASSERT_TRUE(worn ? firstHalf() : item == 0);
        } else if (playerWins) {
          ASSERT_TRUE(item == 0 || (item >= 5 && item <= k));
          skipped += item == 0;
        } else {
          ASSERT_TRUE(firstHalf());
        }
      }
    }
    EXPECT_NEAR(dresses / double(kRounds), 0.5, 0.03);
    // OppUseItem3 is ruled out in the half of the rounds that have OppUseItem1 and comes in about
    // half of the others: 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(jeans / double(kRounds), 0.25, 0.03);
    // A winning player's opponent leaves about half of the 19 other categories at item 0.
    if (playerWins) {
      // 19 is the 24 categories less the four garment ones and the backdrop.
      EXPECT_NEAR(skipped / (19.0 * kRounds), 0.5, 0.02);
    }
  }
}

}  // namespace

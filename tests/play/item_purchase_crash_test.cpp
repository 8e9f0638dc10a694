// Buying a locked item writes the balance and the item's lock in one store transaction: an app
// killed between the two writes keeps its coins and the item stays locked, and a purchase that
// completed keeps both.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/key_value_store.h"
#include "tests/common/killing_store.h"
#include "tests/play/play_area_fixture.h"
#include "tools/common/temp_folder.h"

namespace {

class ItemPurchaseCrash : public PlayAreaTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PlayAreaTest::SetUp();
    scratch_.emplace("wardrobe-purchase");
    path_ = scratch_->path() + "/store.sqlite";
  }
  void TearDown() override {
    PlayAreaTest::TearDown();
    scratch_.reset();
  }

  // In a child process: a first launch on the file, then item 6 of the dress bought by taps
  // for 100 coins, the store killing the child after the Nth write of the purchase (0: never).
  // Answers whether the child was killed.
  bool buyInChildKilledAfter(int writes) {
    const ChildEnd end = runInChild([&] {
      auto killing = std::make_unique<KillingStore>(engine::openSqliteStore(path_), 0);
      KillingStore* store = killing.get();
      engine::services().setStore(std::move(killing));
      relaunch();
      LockManage = true;
      openBattle();
      chooseCategory(1);
      store->countFromNow(writes);
      const bool tapped = tapItem(1, 6);
      stepSeconds(1.0);
      return tapped && DressupSetItem[1] == 6 ? 0 : 3;
    });
    if (!end.killed) {
      EXPECT_EQ(end.exitCode, 0) << "the purchase did not happen";
    }
    return end.killed;
  }

  std::optional<toolscommon::TempFolder> scratch_;
  std::string path_;
};

// The purchase writes "TotalCoin" (1) and then "DressupCoin_1_6" (2); the commit follows.
TEST_P(ItemPurchaseCrash, AKillDuringThePurchaseKeepsTheCoinsAndTheLock) {
  ASSERT_TRUE(buyInChildKilledAfter(GetParam()));
  auto after = engine::openSqliteStore(path_);
  EXPECT_EQ(after->getInt("TotalCoin"), 1000);
  EXPECT_FALSE(after->getBool("DressupCoin_1_6"));
}
INSTANTIATE_TEST_SUITE_P(BetweenTheWrites, ItemPurchaseCrash, ::testing::Values(1, 2));

TEST_F(ItemPurchaseCrash, ACompletedPurchaseKeepsBoth) {
  ASSERT_FALSE(buyInChildKilledAfter(0));
  auto after = engine::openSqliteStore(path_);
  EXPECT_EQ(after->getInt("TotalCoin"), 900);
  EXPECT_TRUE(after->getBool("DressupCoin_1_6"));
}

}  // namespace

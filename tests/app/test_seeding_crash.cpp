// A crash during the first-launch seeding leaves all of it or none of it in the SQLite store.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/first_launch_seed.h"
#include "engine/key_value_store.h"
#include "engine/services.h"
#include "tests/common/game/app_fixture.h"
#include "tests/common/killing_store.h"
#include "tools/common/temp_folder.h"

namespace {

class SeedingCrashTest : public AppTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    scratch_.emplace("wardrobe-seed");
    dir_ = scratch_->path();
    path_ = dir_ + "/store.sqlite";
  }
  void TearDown() override {
    AppTest::TearDown();
    scratch_.reset();
  }

  // Launches in a child process on the file; answers whether the child was killed.
  bool launchInChildKilledAfter(int writes) {
    return runInChild([&] {
             engine::services().setStore(
                 std::make_unique<KillingStore>(engine::openSqliteStore(path_), writes));
             launch();
             return 0;
           }).killed;
  }

  std::optional<toolscommon::TempFolder> scratch_;
  std::string dir_;
  std::string path_;
};

int countLocks(const engine::KeyValueStore& s) {
  const auto all = s.all();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& v) {
    return v.key.rfind("DressupCoin_", 0) == 0;
  }));
}

TEST_P(SeedingCrashTest, LeavesAllOrNothingAndTheNextLaunchSeeds) {
  const int killAfter = GetParam();
  ASSERT_TRUE(launchInChildKilledAfter(killAfter));
  {
    auto after = engine::openSqliteStore(path_);
    // Nothing of the seeding survived: no marker, no name, no locks, no seeded coins.
    EXPECT_FALSE(after->getBool("isGameLaunchFirstTime1"));
    EXPECT_EQ(after->getString("USERNAME"), "");
    EXPECT_EQ(countLocks(*after), 0);
    EXPECT_EQ(after->getInt("TotalCoin"), 0);
  }
  engine::services().setStore(engine::openSqliteStore(path_));
  launch();
  EXPECT_TRUE(store().getBool("isGameLaunchFirstTime1"));
  EXPECT_EQ(store().getString("USERNAME").size(), 8u);
  EXPECT_EQ(countLocks(store()), 720);
}

// Writes of a first launch: "AdScale" and "IsVideoComplated" (1, 2), the marker (3), the
// other first-launch values, "USERNAME" (24), the 720 locks (25 to 744).
INSTANTIATE_TEST_SUITE_P(DuringSeeding, SeedingCrashTest, ::testing::Values(3, 4, 24, 25, 400, 744));

TEST_F(SeedingCrashTest, CompletedSeedingSurvivesAKillRightAfterIt) {
  // The kill lands on the first write after the commit ("GameStartNewDay").
  const int writesBeforeSeed = 2;
  const int seedWrites = static_cast<int>(firstLaunchValues().size()) + 1 + 720;
  ASSERT_TRUE(launchInChildKilledAfter(writesBeforeSeed + seedWrites + 1));
  auto after = engine::openSqliteStore(path_);
  EXPECT_TRUE(after->getBool("isGameLaunchFirstTime1"));
  EXPECT_EQ(after->getString("USERNAME").size(), 8u);
  EXPECT_EQ(countLocks(*after), 720);
  EXPECT_EQ(after->getInt("TotalCoin"), 1000);
}

}  // namespace

// A crash during the first-launch seeding leaves all of it or none of it in the SQLite store.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "tools/common/temp_folder.h"

namespace {

// Forwards to a real store, makes every write durable at once (as a store that writes through
// would; inside a transaction the flush waits for the commit), and kills the process right
// after its Nth write, the way a phone kills an app: no destructors, no commit.
class KillingStore : public engine::KeyValueStore {
 public:
  KillingStore(std::unique_ptr<engine::KeyValueStore> inner, int killAfterWrites)
      : inner_(std::move(inner)), killAfter_(killAfterWrites) {}
  int getInt(std::string_view k) const override { return inner_->getInt(k); }
  bool getBool(std::string_view k) const override { return inner_->getBool(k); }
  float getFloat(std::string_view k) const override { return inner_->getFloat(k); }
  std::string getString(std::string_view k) const override { return inner_->getString(k); }
  void setInt(std::string_view k, int v) override {
    inner_->setInt(k, v);
    wrote();
  }
  void setBool(std::string_view k, bool v) override {
    inner_->setBool(k, v);
    wrote();
  }
  void setFloat(std::string_view k, float v) override {
    inner_->setFloat(k, v);
    wrote();
  }
  void setString(std::string_view k, std::string_view v) override {
    inner_->setString(k, v);
    wrote();
  }
  void flush() override { inner_->flush(); }
  void beginTransaction() override { inner_->beginTransaction(); }
  void commitTransaction() override { inner_->commitTransaction(); }
  std::vector<engine::StoredValue> all() const override { return inner_->all(); }
  void removeAll() override { inner_->removeAll(); }

 private:
  void wrote() {
    inner_->flush();
    if (++writes_ == killAfter_) raise(SIGKILL);
  }
  std::unique_ptr<engine::KeyValueStore> inner_;
  int killAfter_;
  int writes_ = 0;
};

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
    const pid_t pid = fork();
    if (pid == 0) {
      engine::services().setStore(
          std::make_unique<KillingStore>(engine::openSqliteStore(path_), writes));
      launch();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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

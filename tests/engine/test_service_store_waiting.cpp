// Writes the store file refuses for a while (another process holding its write lock, a full
// disk) wait in memory, read back as written, and reach the file at a later flush or frame;
// a save on a full disk at launch is read, never replaced by first-launch values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/services.h"
#include "tests/common/full_disk_vfs.h"
#include "test_service_support.h"

namespace {

using service_test::TempDir;

// Another process's connection holding the write lock, as a tool or a second game would.
class HeldLock {
 public:
  // The kv table must already exist, so writeSave() comes first. BEGIN IMMEDIATE takes the write
  // lock at once, where a plain BEGIN would wait for the first write. The inserted row stays
  // invisible to other connections until release().
  explicit HeldLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('FromTool', 0, '7')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  // The commit has to come before the close, because closing a connection with an open transaction
  // rolls it back and FromTool would be lost.
  ~HeldLock() {
    release();
    sqlite3_close(db_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void release() {
    // Autocommit is 0 only inside a transaction, so a second call does nothing. The destructor can
    // therefore run after a test has released the lock itself.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* db_ = nullptr;
};

// The tests free the lock or the disk on the same thread that writes, so a store that waited for
// them would only hold up the test.
constexpr engine::StoreOptions kNoWait{0};

// A save of weeks of play, closed cleanly.
void writeSave(const std::string& path) {
  // Writes 3 + 30 = 33 values in one transaction. Later checks count on this number.
  auto s = engine::openSqliteStore(path);
  s->beginTransaction();
  s->setBool("isGameLaunchFirstTime1", true);
  s->setInt("TotalCoin", 4321);
  s->setInt("CurrentLevel", 6);
  for (int i = 1; i <= 30; ++i) s->setBool("DressupCoin_1_" + std::to_string(i), i <= 5);
  s->commitTransaction();
}

// Checks the number of lines as well as the text, so a message logged twice fails too.
bool onlyLineSays(const std::string& text) {
  const auto lines = engine::debugLogLines();
  return lines.size() == 1 && lines[0].find(text) != std::string::npos;
}

class StoreWaitingTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::clearDebugLog(); }
  // Drops the store held by the services before the members are destroyed, so it is closed by the
  // time dir_ removes its folder.
  void TearDown() override { engine::services().resetToHeadless(); }
  [[nodiscard]] std::string path() const { return dir_.file("saves.sqlite"); }
  // Tests that step frames first install their store with setStore(). Those that keep a store of
  // their own call flush() instead.
  static void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().stepFrame();
  }
  TempDir dir_;
};

TEST_F(StoreWaitingTest, WritesUnderAHeldLockWaitInMemoryAndLandOnALaterFrame) {
  writeSave(path());
  engine::services().setStore(engine::openSqliteStore(path(), kNoWait));
  auto& s = engine::services().store();
  engine::clearDebugLog();
  {
    HeldLock tool(path());
    s.setInt("TotalCoin", 4400);
    s.flush();
    EXPECT_TRUE(onlyLineSays("kept in memory")) << engine::debugLogLines().size();
    // A group, more loose writes and many frames while the lock is held: nothing is lost and
    // nothing more is logged.
    s.beginTransaction();
    s.setInt("CurrentLevel", 7);
    s.setBool("DressupCoin_1_9", true);
    s.commitTransaction();
    s.setString("USERNAME", "k9Lm2pQ7");
    s.flush();
    stepFrames(300);
    // The wait is reported once when it begins, not for each of the attempts that follow.
    EXPECT_EQ(engine::debugLogLines().size(), 1u);
    EXPECT_EQ(s.getInt("TotalCoin"), 4400) << "the game reads its own writes";
    EXPECT_EQ(s.getInt("CurrentLevel"), 7);
    // The 33 saved values plus USERNAME. DressupCoin_1_9 was already there, and FromTool is not
    // committed yet.
    EXPECT_EQ(s.all().size(), 34u);
    // A second store on the same path sees only what the file holds, which shows that 4400 lives
    // in the first store's memory.
    EXPECT_EQ(engine::openSqliteStore(dir_.file("saves.sqlite"), kNoWait)->getInt("TotalCoin"), 4321)
        << "not in the file yet";
  }
  engine::clearDebugLog();
  // The lock went with the scope above. No flush is called here, so the frames alone must bring
  // the waiting writes to the file.
  stepFrames(30);
  EXPECT_TRUE(onlyLineSays("now written")) << engine::debugLogLines().size();
  engine::services().resetToHeadless();
  auto reopened = engine::openSqliteStore(path());
  EXPECT_EQ(reopened->getInt("TotalCoin"), 4400);
  EXPECT_EQ(reopened->getInt("CurrentLevel"), 7);
  EXPECT_TRUE(reopened->getBool("DressupCoin_1_9"));
  EXPECT_EQ(reopened->getString("USERNAME"), "k9Lm2pQ7");
  EXPECT_EQ(reopened->getInt("FromTool"), 7) << "the other process's write stays too";
}

TEST_F(StoreWaitingTest, TheNextFlushAfterTheLockIsFreedWritesEverythingWaiting) {
  writeSave(path());
  auto s = engine::openSqliteStore(path(), kNoWait);
  {
    HeldLock tool(path());
    s->setInt("TotalCoin", 10);
    s->flush();
    s->beginTransaction();
    // The waiting removal covers the 33 values in the file and also the 10 coins written loosely
    // before it, so only the value set after it shows.
    s->removeAll();
    s->setInt("TotalCoin", 20);
    s->commitTransaction();
    EXPECT_EQ(s->all().size(), 1u) << "an import waiting hides the old content";
  }
  s->setInt("RowWin", 3);
  s->flush();
  s.reset();
  auto reopened = engine::openSqliteStore(path());
  const auto all = reopened->all();
  // TotalCoin and RowWin remain. The tool committed FromTool when its scope ended, but the waiting
  // removal reached the file after that and took it along, so the count is 2 and not 3.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(reopened->getInt("TotalCoin"), 20);
  EXPECT_EQ(reopened->getInt("RowWin"), 3);
}

TEST_F(StoreWaitingTest, AGroupDroppedAtCloseUnderALockLeavesTheLooseWritesWaiting) {
  writeSave(path());
  auto s = engine::openSqliteStore(path(), kNoWait);
  HeldLock tool(path());
  s->setInt("TotalCoin", 99);
  // From here there are two kinds of waiting writes: TotalCoin stands alone, while CurrentLevel
  // belongs to a group that is never committed.
  s->beginTransaction();
  s->setInt("CurrentLevel", 1);
  EXPECT_EQ(s->getInt("CurrentLevel"), 1);
  tool.release();
  // Closing must write the loose 99 coins and drop the open group, so CurrentLevel is 6 again, as
  // writeSave() left it.
  s.reset();  // the group never reached its commit
  auto reopened = engine::openSqliteStore(path());
  EXPECT_EQ(reopened->getInt("TotalCoin"), 99);
  EXPECT_EQ(reopened->getInt("CurrentLevel"), 6);
}

class FullDiskTest : public StoreWaitingTest {
 protected:
  // SQLite needs a VFS for as long as a connection uses it. TearDown() drops the services' store
  // before this member goes, and tests with a store of their own reset it before they end.
  full_disk::FullDiskVfs disk_;
};

TEST_F(FullDiskTest, ALaunchOnAFullDiskStartsFromTheSaveAndWritesWhenThereIsRoom) {
  writeSave(path());
  // Set only after writeSave() has closed its store, so a complete save is in the file.
  disk_.setFull(true);
  engine::clearDebugLog();
  engine::services().setStore(engine::openSqliteStore(path(), kNoWait));
  auto& s = engine::services().store();
  EXPECT_TRUE(onlyLineSays("starts from its 33 saved values")) << engine::debugLogLines().size();
  EXPECT_TRUE(s.getBool("isGameLaunchFirstTime1")) << "no first-launch values over a save";
  EXPECT_EQ(s.getInt("TotalCoin"), 4321);
  s.setInt("TotalCoin", 4000);
  s.flush();
  stepFrames(120);
  EXPECT_EQ(s.getInt("TotalCoin"), 4000);
  // Still 33, because the waiting write replaces a saved key and adds none.
  EXPECT_EQ(s.all().size(), 33u);
  EXPECT_EQ(engine::debugLogLines().size(), 1u);

  disk_.setFull(false);
  stepFrames(30);
  // One line from the launch and one more once the waiting write got through.
  EXPECT_EQ(engine::debugLogLines().size(), 2u);
  engine::services().resetToHeadless();
  auto reopened = engine::openSqliteStore(path());
  EXPECT_EQ(reopened->getInt("TotalCoin"), 4000);
  EXPECT_EQ(reopened->getInt("CurrentLevel"), 6);
  EXPECT_EQ(reopened->all().size(), 33u);
}

TEST_F(FullDiskTest, AFirstLaunchOnAFullDiskKeepsItsSeedingUntilThereIsRoom) {
  disk_.setFull(true);
  auto s = engine::openSqliteStore(path(), kNoWait);
  EXPECT_TRUE(s->all().empty());
  s->beginTransaction();
  s->setBool("isGameLaunchFirstTime1", true);
  s->setInt("TotalCoin", 1000);
  // The commit cannot reach the file, yet the group counts as done and its values read back.
  s->commitTransaction();
  EXPECT_EQ(s->getInt("TotalCoin"), 1000);
  disk_.setFull(false);
  // A loose write made after there is room again. The flush must bring the waiting group along
  // with it, giving 2 + 1 = 3 values.
  s->setInt("CurrentLevel", 1);
  s->flush();
  s.reset();
  auto reopened = engine::openSqliteStore(path());
  EXPECT_EQ(reopened->getInt("TotalCoin"), 1000);
  EXPECT_EQ(reopened->all().size(), 3u);
}

TEST_F(FullDiskTest, ADiskFillingMidRunDropsNothingAndOldValuesNeverComeBack) {
  writeSave(path());
  auto s = engine::openSqliteStore(path(), kNoWait);
  // These 4500 coins reach the file and are the old value that must not show again once 4600 is
  // waiting in memory.
  s->setInt("TotalCoin", 4500);
  s->flush();
  disk_.setFull(true);
  engine::clearDebugLog();
  // A value large enough that the log must grow to take it.
  const std::string outfit(200000, 'x');
  s->setString("SavedOutfit", outfit);
  // A small write made after the large one has to wait as well and read back as 4600.
  s->setInt("TotalCoin", 4600);
  s->flush();
  EXPECT_TRUE(onlyLineSays("kept in memory")) << engine::debugLogLines().size();
  s->beginTransaction();
  s->setInt("CurrentLevel", 8);
  s->commitTransaction();
  EXPECT_EQ(s->getInt("TotalCoin"), 4600);
  EXPECT_EQ(s->getInt("CurrentLevel"), 8);
  EXPECT_EQ(s->getString("SavedOutfit"), outfit);
  EXPECT_EQ(engine::debugLogLines().size(), 1u);

  disk_.setFull(false);
  // One flush is enough here, with no frames stepped, to write the loose values and the committed
  // group.
  s->flush();
  EXPECT_EQ(engine::debugLogLines().size(), 2u);
  s.reset();
  auto reopened = engine::openSqliteStore(path());
  EXPECT_EQ(reopened->getInt("TotalCoin"), 4600);
  EXPECT_EQ(reopened->getInt("CurrentLevel"), 8);
  EXPECT_EQ(reopened->getString("SavedOutfit"), outfit);
}

}  // namespace

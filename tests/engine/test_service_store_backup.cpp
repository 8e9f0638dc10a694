// The store's launch backups: three rotating copies beside it, and a damaged store restored
// from the newest copy that opens cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <algorithm>
#include <variant>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/key_value_store.h"
#include "test_service_support.h"

namespace {

namespace fs = std::filesystem;
using service_test::TempDir;

// Each test gets its own scratch folder and an empty debug log. A backup is taken when a store is
// opened, before that run writes, so progress made in one launch first appears in a backup at the
// launch after it. That is why tests call launch() again after playForWeeks().
class StoreBackupTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::clearDebugLog(); }
  // A new empty folder for the next case of a table.
  void freshFolder() { dir_ = std::make_unique<TempDir>(); }
  [[nodiscard]] std::string path() const { return dir_->file("saves.sqlite"); }
  // Number 1 is the newest copy and 3 the oldest.
  [[nodiscard]] std::string backup(int n) const { return path() + ".backup-" + std::to_string(n); }

  // One run of the game: the launch opens the store (and backs it up), then `play` writes.
  void launch(const std::function<void(engine::KeyValueStore&)>& play = {}) {
    // The store is a local, so it closes when launch() returns and the next launch opens a file
    // nobody else holds.
    auto s = engine::openSqliteStore(path());
    if (play) play(*s);
    s->flush();
  }
  // A player's progress of weeks: coins, bought items and a rank, over a seeded store.
  void playForWeeks(int coins) {
    launch([coins](engine::KeyValueStore& s) {
      s.beginTransaction();
      for (int c = 1; c <= 24; ++c) {
        for (int i = 1; i <= 30; ++i) {
          // This seeds 24 * 30 = 720 flags, of which the first five of each group are true.
          s.setBool("DressupCoin_" + std::to_string(c) + "_" + std::to_string(i), i <= 5);
        }
      }
      // The loop left item 8 false, so a true value here can only come from saved progress and not
      // from seeding.
      s.setBool("DressupCoin_3_8", true);
      s.setInt("CurrentLevel", 6);
      s.setInt("TotalCoin", coins);
      s.commitTransaction();
    });
  }
  static void expectProgress(engine::KeyValueStore& s, int coins) {
    EXPECT_EQ(s.getInt("TotalCoin"), coins);
    EXPECT_EQ(s.getInt("CurrentLevel"), 6);
    EXPECT_TRUE(s.getBool("DressupCoin_3_8")) << "a bought item stays unlocked";
    EXPECT_FALSE(s.getBool("DressupCoin_3_9"));
    // The 720 flags plus CurrentLevel and TotalCoin make 722 values. DressupCoin_3_8 overwrites a
    // seeded key and adds none.
    EXPECT_EQ(s.all().size(), 24u * 30u + 2u);
  }
  // The function returns a value, so it cannot use ASSERT. An empty log gives an empty string,
  // which makes the caller's searches fail without calling front() on an empty list.
  [[nodiscard]] std::string onlyLogLine() const {
    const auto lines = engine::debugLogLines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines.front();
  }

  // Held by pointer so that freshFolder() can swap it. The new folder is made before the old one
  // is removed.
  std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
};

void truncateTo(const std::string& file, double fraction) {
  fs::resize_file(file, static_cast<std::uintmax_t>(static_cast<double>(fs::file_size(file)) * fraction));
}

// The file stays a well-formed SQLite database and only loses its kv table, so this damage shows
// in the schema and not in the bytes.
void dropTable(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST_F(StoreBackupTest, EachLaunchKeepsThreeRotatingBackupsNewestFirst) {
  for (int run = 1; run <= 5; ++run) {
    // Run k backs up the (k-1) * 100 coins it finds and then writes k * 100. By run 5 the copies
    // of 400, 300 and 200 remain and the 100 of run 1 has rotated out.
    launch([run](engine::KeyValueStore& s) { s.setInt("TotalCoin", run * 100); });
  }
  // The fifth launch backed up what the fourth run left.
  const std::vector<int> expected = {400, 300, 200};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(fs::exists(backup(n)));
    EXPECT_EQ(engine::openSqliteStore(backup(n))->getInt("TotalCoin"), expected[n - 1]);
  }
  EXPECT_FALSE(fs::exists(backup(4)));
  for (const auto& entry : fs::directory_iterator(dir_->path())) {
    EXPECT_EQ(entry.path().filename().string().find("backup-new"), std::string::npos)
        << entry.path();
  }
  // Ordinary launches log nothing, which lets the other tests read a single line as the report of
  // one damaged store.
  EXPECT_TRUE(engine::debugLogLines().empty());
}

TEST_F(StoreBackupTest, ADamagedStoreComesBackFromTheNewestBackup) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const std::vector<Case> cases = {
      {"truncated to half", [](const std::string& f) { truncateTo(f, 0.5); }},
      {"truncated to its first pages", [](const std::string& f) { fs::resize_file(f, 4096 + 512); }},
      {"truncated to nothing", [](const std::string& f) { fs::resize_file(f, 0); }},
      {"overwritten with garbage",
       [](const std::string& f) {
         // The junk has the length of the old file, so only its contents give it away. The size
         // has to be read before the stream below truncates the file.
         std::string junk(fs::file_size(f), '\0');
         // Gives the same bytes on each run: 0, 138, 25 and so on, repeating after 251 bytes. The
         // start of the database file is overwritten too.
         for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 7919 % 251);
         // The temporary stream closes at the end of the statement, so the bytes are in the file
         // before the store is reopened.
         std::ofstream(f, std::ios::binary | std::ios::trunc) << junk;
       }},
      {"its table dropped", dropTable},
      {"deleted", [](const std::string& f) { fs::remove(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFolder();
    playForWeeks(4321);
    launch();  // this launch's backup holds the progress
    c.damage(path());
    // Drops whatever the setup launches logged, so that onlyLogLine() counts the reopening alone.
    engine::clearDebugLog();

    auto s = engine::openSqliteStore(path());
    expectProgress(*s, 4321);
    const std::string line = onlyLogLine();
    // The same line has to name both the place of the damaged file and the backup used, in each
    // case of the table, the deleted file included.
    EXPECT_NE(line.find(path() + ".corrupt-1"), std::string::npos) << line;
    EXPECT_NE(line.find("restored the backup " + backup(1)), std::string::npos) << line;
    // Play goes on in the restored store, and it is the store of the next launch.
    s->setInt("TotalCoin", 4000);
    s->flush();
    // Closes the restored store first, so the value below is read from the file and not from the
    // open store.
    s.reset();
    EXPECT_EQ(engine::openSqliteStore(path())->getInt("TotalCoin"), 4000);
  }
}

TEST_F(StoreBackupTest, ADamagedNewestBackupFallsBackToTheNextOne) {
  playForWeeks(1500);
  // This launch backs up the 1500 coins before it writes 2500. The next launch moves that copy to
  // number 2 and stores the 2500 as number 1.
  launch([](engine::KeyValueStore& s) { s.setInt("TotalCoin", 2500); });
  launch();  // backup-1: 2500 coins, backup-2: 1500 coins
  dir_->write("saves.sqlite", "garbage over the store");
  dir_->write("saves.sqlite.backup-1", "garbage over the newest backup");

  auto s = engine::openSqliteStore(path());
  expectProgress(*s, 1500);
  const std::string line = onlyLogLine();
  EXPECT_NE(line.find("restored the backup " + backup(2)), std::string::npos) << line;
  // The skipped backup is reported in the same single line as the one restored, so a fallback does
  // not add a second line.
  EXPECT_NE(line.find("saves.sqlite.backup-1 does not open"), std::string::npos) << line;
}

TEST_F(StoreBackupTest, AnEmptyBackupIsNoSave) {
  playForWeeks(700);
  launch();
  launch();  // backup-1 and backup-2 both hold the progress
  // SQLite opens a file of zero bytes as a valid empty database, so opening without an error is
  // not enough to accept a backup. Without a further check this copy would be restored as a store
  // with no values.
  fs::resize_file(backup(1), 0);
  fs::resize_file(path(), 0);
  expectProgress(*engine::openSqliteStore(path()), 700);  // from backup-2
}

TEST_F(StoreBackupTest, OnlyWithoutAGoodBackupDoesAFreshStoreStart) {
  playForWeeks(900);
  launch();
  // Writing the files whole makes sure that all three exist and are bad, however many backups the
  // two launches made.
  for (int n = 1; n <= 3; ++n) dir_->write("saves.sqlite.backup-" + std::to_string(n), "bad");
  dir_->write("saves.sqlite", "bad");

  auto s = engine::openSqliteStore(path());
  // The store adds no starting values of its own.
  EXPECT_TRUE(s->all().empty());
  const std::string line = onlyLogLine();
  EXPECT_NE(line.find("starting a fresh store"), std::string::npos) << line;
  EXPECT_NE(line.find("backup-3 does not open"), std::string::npos) << line;
  s->setInt("TotalCoin", 1000);
  s->flush();
  s.reset();
  EXPECT_EQ(engine::openSqliteStore(path())->getInt("TotalCoin"), 1000);
}

TEST_F(StoreBackupTest, LaunchesAtOnceKeepOnlySoundBackups) {
  playForWeeks(2500);
  // Eight processes launching on one store at once, ten times each, as a player double-clicking
  // or a script might; each reports how many launches took no backup.
  constexpr int kProcesses = 8;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child inherits a copy of the parent's log, which must not count as its own lines.
      engine::clearDebugLog();
      // Each temporary store closes at once, so this is ten complete launches, 80 over all the
      // children.
      for (int i = 0; i < 10; ++i) (void)engine::openSqliteStore(path());
      // Leaves without unwinding the test, since the fixture's TempDir would otherwise remove the
      // folder the siblings still use. An exit status keeps only eight bits, so the count is
      // capped at 100: 256 lines would read as 0.
      _exit(static_cast<int>(std::min<std::size_t>(engine::debugLogLines().size(), 100)));
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status to read, so this has to hold before the check
    // below means anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "log lines of a launch (a backup not taken)";
  }
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto read = engine::readStoreFile(backup(n));
    // The result holds either the values or an error text. It must be an ASSERT because std::get
    // on the wrong alternative throws.
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::StoredValue>>(read))
        << std::get<std::string>(read);
    // No child writes a value, so whichever launches made the surviving copies, each must hold all
    // 722 values.
    EXPECT_EQ(std::get<std::vector<engine::StoredValue>>(read).size(), 24u * 30u + 2u);
  }
  for (const auto& entry : fs::directory_iterator(dir_->path())) {
    EXPECT_EQ(entry.path().filename().string().find("backup-new"), std::string::npos)
        << entry.path();
  }
}

}  // namespace

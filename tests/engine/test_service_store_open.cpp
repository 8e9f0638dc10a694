// What opening a store file decides before the run writes to it: a table of other column types
// is foreign, while a read-only file and a save of a newer version are left as they are and the
// run goes on in memory from their values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/key_value_store.h"
#include "test_service_support.h"

namespace {

using service_test::TempDir;

void execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// A store of ours holding two values, closed cleanly.
void writeHealthyStore(const std::string& path) {
  auto s = engine::openSqliteStore(path);
  s->setInt("TotalCoin", 1250);
  s->setString("USERNAME", "k9Lm2pQ7");
  s->flush();
}

bool logMentions(const std::string& text) {
  const auto& lines = engine::debugLogLines();
  return lines.size() == 1 && lines[0].find(text) != std::string::npos;
}

TEST(StoreOpen, AKvTableWithOtherColumnTypesIsForeignAndMovedAside) {
  const char* tables[] = {
      "CREATE TABLE kv(key INTEGER PRIMARY KEY, type TEXT, value BLOB)",
      "CREATE TABLE kv(key TEXT, type INTEGER, value TEXT)",
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type REAL NOT NULL, value TEXT NOT NULL)",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    TempDir dir;
    const auto path = dir.file("save.db");
    execSql(path, std::string(table) + "; PRAGMA user_version = 1");
    engine::clearDebugLog();
    auto s = engine::openSqliteStore(path);
    EXPECT_TRUE(logMentions(path + ".corrupt-1")) << engine::debugLogLines().size();
    s->setInt("TotalCoin", 7);
    s->flush();
    s.reset();
    EXPECT_EQ(engine::openSqliteStore(path)->getInt("TotalCoin"), 7) << "progress is saved";
  }
}

TEST(StoreOpen, ASaveOfANewerVersionIsLeftAsItIsAndTheRunGoesOnInMemory) {
  TempDir dir;
  const auto path = dir.file("save.db");
  writeHealthyStore(path);
  execSql(path, "PRAGMA user_version = 2");
  const std::string before = service_test::readAll(path);
  engine::clearDebugLog();
  {
    auto s = engine::openSqliteStore(path);
    EXPECT_TRUE(logMentions("newer version")) << engine::debugLogLines().size();
    EXPECT_EQ(s->getInt("TotalCoin"), 1250);
    EXPECT_EQ(s->getString("USERNAME"), "k9Lm2pQ7");
    s->setInt("TotalCoin", 1);
    s->flush();
    EXPECT_EQ(s->getInt("TotalCoin"), 1);
  }
  EXPECT_TRUE(service_test::readAll(path) == before) << "the file is untouched";
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

// Runs as `nobody` while alive when the test runs as root, for whom no file is read-only.
class AsAnotherUser {
 public:
  AsAnotherUser() {
    if (geteuid() == 0) switched_ = setegid(65534) == 0 && seteuid(65534) == 0;
  }
  ~AsAnotherUser() {
    if (switched_) {
      (void)seteuid(0);
      (void)setegid(0);
    }
  }
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;
  [[nodiscard]] static bool canWrite(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  }

 private:
  bool switched_ = false;
};

TEST(StoreOpen, AFileTheProcessCannotWriteIsReadIntoMemory) {
  struct Case {
    const char* name;
    mode_t folderMode;
  };
  // The log and lock files need the folder; without it the file is read as it stands.
  const Case cases[] = {{"writable folder", 0777}, {"read-only folder", 0755}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir.file("save.db");
    writeHealthyStore(path);
    const std::string before = service_test::readAll(path);
    ASSERT_EQ(chmod(dir.path().c_str(), c.folderMode), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    engine::clearDebugLog();
    {
      AsAnotherUser other;
      if (other.canWrite(path)) GTEST_SKIP() << "no user here for whom the file is read-only";
      auto s = engine::openSqliteStore(path);
      EXPECT_TRUE(logMentions("cannot be written")) << engine::debugLogLines().size();
      EXPECT_EQ(s->getInt("TotalCoin"), 1250);
      s->setInt("TotalCoin", 1300);
      s->flush();
      EXPECT_EQ(s->getInt("TotalCoin"), 1300) << "a value written reads back";
    }
    EXPECT_TRUE(service_test::readAll(path) == before);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
  }
}

}  // namespace

/*
 * Tests the key-value stores in two parts. The first runs one contract against both the memory and
 * the SQLite store. The second covers what only a file can show: which writes outlast a killed
 * process, how grouped writes commit or vanish as a whole, and what happens when the file is not a
 * usable store. The usual path is to write, flush or commit, close, open the same path again and
 * read. Tests that count debug log lines rely on the log being cleared first, because it is shared
 * by the whole process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/debug_log.h"
#include "engine/key_value_store.h"
#include "test_service_support.h"

namespace {

using engine::KeyValueStore;
using engine::ValueType;
using service_test::TempDir;

// Both stores must behave alike; the SQLite one is reopened before reading, so every check
// also proves the value came back from the file.
struct StoreKind {
  // Becomes the last part of each test's name, so it may hold only letters, digits and underscores
  // and must be unique.
  const char* name;
  bool onDisk;
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().onDisk ? engine::openSqliteStore(path()) : engine::makeMemoryStore();
  }
  std::string path() const { return dir_.file("save.db"); }
  // Closes the old store before opening the file again, so the values can only come from disk. A
  // reference to the store taken before this call dangles in the SQLite case; use the returned
  // one. The memory store is handed back as it is.
  KeyValueStore& reopened() {
    if (GetParam().onDisk) {
      store_->flush();
      store_.reset();
      store_ = engine::openSqliteStore(path());
    }
    return *store_;
  }

  // Declared before store_ on purpose: members are destroyed in reverse order, so the store closes
  // while its folder object still exists.
  TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

// Returns a pointer into the caller's vector, valid only while that vector lives unchanged, or
// null if the key is absent.
const engine::StoredValue* findKey(const std::vector<engine::StoredValue>& all,
                                   const std::string& key) {
  for (const auto& v : all) {
    if (v.key == key) return &v;
  }
  return nullptr;
}

TEST_P(StoreContract, MissingKeysReadAsZeroOfTheirType) {
  auto& s = reopened();
  EXPECT_EQ(s.getInt("CurrentLevel"), 0);
  EXPECT_FALSE(s.getBool("FirstTimeRateUs"));
  EXPECT_EQ(s.getFloat("AdScale"), 0.f);
  EXPECT_EQ(s.getString("nextAdmobTime"), "");
  EXPECT_TRUE(s.all().empty());
}

TEST_P(StoreContract, EachTypeRoundTripsAndListsAsText) {
  struct Case {
    std::string key;
    ValueType type;
    std::function<void(KeyValueStore&)> write;
    std::function<void(const KeyValueStore&)> check;
    std::string text;
  };
  // The quotes, the semicolon and the -- would alter an SQL statement built by pasting text
  // together, so a full round trip shows that the value is handled as data.
  const std::string tricky = "O'Brien \"quoted\"; DROP TABLE kv; --";
  const std::vector<Case> cases = {
      {"TotalCoin", ValueType::Int, [](auto& s) { s.setInt("TotalCoin", 1000); },
       [](const auto& s) { EXPECT_EQ(s.getInt("TotalCoin"), 1000); }, "1000"},
      {"minInt", ValueType::Int, [](auto& s) { s.setInt("minInt", INT_MIN); },
       [](const auto& s) { EXPECT_EQ(s.getInt("minInt"), INT_MIN); }, "-2147483648"},
      {"maxInt", ValueType::Int, [](auto& s) { s.setInt("maxInt", INT_MAX); },
       [](const auto& s) { EXPECT_EQ(s.getInt("maxInt"), INT_MAX); }, "2147483647"},
      {"isMusicOn", ValueType::Bool, [](auto& s) { s.setBool("isMusicOn", true); },
       [](const auto& s) { EXPECT_TRUE(s.getBool("isMusicOn")); }, "true"},
      {"IsRivewDone", ValueType::Bool, [](auto& s) { s.setBool("IsRivewDone", false); },
       [](const auto& s) { EXPECT_FALSE(s.getBool("IsRivewDone")); }, "false"},
      {"SFXSound", ValueType::Float, [](auto& s) { s.setFloat("SFXSound", 0.7f); },
       [](const auto& s) { EXPECT_EQ(s.getFloat("SFXSound"), 0.7f); }, "0.7"},
      {"tiny", ValueType::Float, [](auto& s) { s.setFloat("tiny", -1.25e-7f); },
       [](const auto& s) { EXPECT_EQ(s.getFloat("tiny"), -1.25e-7f); }, "-1.25e-07"},
      {"USERNAME", ValueType::String, [](auto& s) { s.setString("USERNAME", "aB3xY9q0"); },
       [](const auto& s) { EXPECT_EQ(s.getString("USERNAME"), "aB3xY9q0"); }, "aB3xY9q0"},
      {"empty", ValueType::String, [](auto& s) { s.setString("empty", ""); },
       [](const auto& s) { EXPECT_EQ(s.getString("empty"), ""); }, ""},
      {"Zoë's key", ValueType::String, [&](auto& s) { s.setString("Zoë's key", tricky); },
       [&](const auto& s) { EXPECT_EQ(s.getString("Zoë's key"), tricky); }, tricky},
  };
  // All keys are written before the one reopening, so a single listing must hold exactly these
  // ten; a key lost or listed twice changes the count.
  for (const auto& c : cases) c.write(*store_);
  auto& s = reopened();
  const auto all = s.all();
  ASSERT_EQ(all.size(), cases.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.check(s);
    const auto* listed = findKey(all, c.key);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->type, c.type);
    EXPECT_EQ(listed->text, c.text);
  }
  // The order is by bytes, not alphabetical: capitals come before small letters, so "IsRivewDone"
  // precedes "isMusicOn" and "Zoë's key" precedes "empty".
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const auto& a, const auto& b) { return a.key < b.key; }));
}

TEST_P(StoreContract, KeysAreCaseSensitive) {
  store_->setInt("RowWin", 3);
  auto& s = reopened();
  EXPECT_EQ(s.getInt("RowWin"), 3);
  EXPECT_EQ(s.getInt("rowwin"), 0);
}

TEST_P(StoreContract, LastWriteDecidesTheType) {
  store_->setInt("AdCounter", 5);
  store_->setString("AdCounter", "later");
  store_->setFloat("AdScale", 2.5f);
  store_->setBool("AdScale", true);
  auto& s = reopened();
  const auto all = s.all();
  // Four writes to two keys leave two entries: a new value replaces the old one even when its type
  // differs, and no second entry per type is kept.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(findKey(all, "AdCounter")->type, ValueType::String);
  EXPECT_EQ(findKey(all, "AdCounter")->text, "later");
  EXPECT_EQ(findKey(all, "AdScale")->type, ValueType::Bool);
  EXPECT_EQ(s.getInt("AdCounter"), 0);  // text that is not a number
  EXPECT_EQ(s.getString("AdCounter"), "later");
}

TEST_P(StoreContract, ReadingAsAnotherTypeConvertsNumbers) {
  // Conversions go by value: -2.9 is cut toward zero to -2 and not rounded to -3, true reads as 1,
  // and the string "12" is parsed as a number.
  store_->setInt("i", 5);
  store_->setFloat("f", -2.9f);
  store_->setBool("b", true);
  store_->setString("s", "12");
  auto& s = reopened();
  EXPECT_TRUE(s.getBool("i"));
  EXPECT_EQ(s.getFloat("i"), 5.f);
  EXPECT_EQ(s.getInt("f"), -2);
  EXPECT_EQ(s.getInt("b"), 1);
  EXPECT_EQ(s.getInt("s"), 12);
  EXPECT_EQ(s.getString("i"), "5");
}

// Runs every contract test once per store, with the store's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& p) { return std::string(p.param.name); });

class SqliteStoreFile : public ::testing::Test {
 protected:
  // Lines logged by earlier tests in this process would otherwise upset the counts below.
  void SetUp() override { engine::clearDebugLog(); }
  std::string path() const { return dir_.file("save.db"); }
  TempDir dir_;
};

// The app's first-launch seeding: item locks for 24 categories of 30 items.
void seedItemLocks(KeyValueStore& s) {
  // Writes 24 * 30 = 720 keys, of which the first five in each category are true. Later checks use
  // this: DressupCoin_24_5 is true and DressupCoin_1_6 is false.
  for (int c = 1; c <= 24; ++c) {
    for (int i = 1; i <= 30; ++i) {
      s.setBool("DressupCoin_" + std::to_string(c) + "_" + std::to_string(i), i <= 5);
      s.flush();  // the per-write flush of the app's wrappers must not break the group
    }
  }
}

// Runs `work` in a child process on a store at `path`, then kills the child with SIGKILL once
// `work` has returned; the child never gets to close the store.
void runThenKill(const std::string& path, const std::function<void(KeyValueStore&)>& work) {
  // The child writes one byte to this pipe when its work is done, so the parent never kills it
  // halfway through.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child must not return from this block, or it would run the rest of the tests as a second
  // process. It waits in pause until killed, so the store's destructor never runs and cannot
  // commit anything.
  if (pid == 0) {
    close(ready[0]);
    auto store = engine::openSqliteStore(path);
    work(*store);
    const char done = 'x';
    // _exit ends the child without running destructors or the exit handlers inherited from the
    // parent.
    if (write(ready[1], &done, 1) != 1) _exit(3);
    for (;;) pause();
  }
  // The parent has to close its own write end. If the child dies early, read then returns 0 at end
  // of file; with this end still open it would block forever.
  close(ready[1]);
  char got = 0;
  const bool signalled = read(ready[0], &got, 1) == 1;
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  // Waiting comes before the assertions, so a failed one leaves no unreaped child. It also means
  // that the process is gone before the caller opens the file.
  waitpid(pid, &status, 0);
  // A failed ASSERT returns from this helper only; the calling test carries on with its own
  // checks.
  ASSERT_TRUE(signalled) << "the child died before finishing its writes";
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(SqliteStoreFile, FlushedValuesSurviveAKilledProcess) {
  runThenKill(path(), [](KeyValueStore& s) {
    s.setInt("TotalCoin", 1250);
    s.setString("USERNAME", "k9Lm2pQ7");
    s.setFloat("MusicSound", 0.1f);
    s.flush();
    s.setBool("isSoundOn", false);
    s.flush();
  });
  auto s = engine::openSqliteStore(path());
  EXPECT_EQ(s->getInt("TotalCoin"), 1250);
  EXPECT_EQ(s->getString("USERNAME"), "k9Lm2pQ7");
  EXPECT_EQ(s->getFloat("MusicSound"), 0.1f);
  // Four keys, including the one written between the two flushes: each flush makes durable what
  // was written since the last.
  EXPECT_EQ(s->all().size(), 4u);
  EXPECT_TRUE(engine::debugLogLines().empty());
}

TEST_F(SqliteStoreFile, AKilledProcessKeepsACommittedGroupWholeAndDropsAnOpenOneWhole) {
  runThenKill(path(), [](KeyValueStore& s) {
    s.setInt("TotalCoin", 1000);
    s.flush();
    s.beginTransaction();
    s.setBool("isGameLaunchFirstTime1", true);
    seedItemLocks(s);
    s.commitTransaction();
    // A second group, nested, whose inner commit must not make anything durable.
    s.beginTransaction();
    s.setInt("TotalCoin", 1);
    s.beginTransaction();
    s.setString("USERNAME", "half");
    s.commitTransaction();
    s.setBool("DressupCoin_1_6", true);
    // A flush inside an open group must not commit it, so everything since the outer begin is
    // still undone by the kill.
    s.flush();
  });
  auto s = engine::openSqliteStore(path());
  // The two extra keys are TotalCoin and isGameLaunchFirstTime1. TotalCoin is back at 1000, not 1,
  // and USERNAME, written only in the open group, is missing.
  EXPECT_EQ(s->all().size(), 2u + 24u * 30u);
  EXPECT_EQ(s->getInt("TotalCoin"), 1000);
  EXPECT_TRUE(s->getBool("isGameLaunchFirstTime1"));
  EXPECT_TRUE(s->getBool("DressupCoin_24_5"));
  EXPECT_FALSE(s->getBool("DressupCoin_1_6"));
  EXPECT_EQ(s->getString("USERNAME"), "");
}

TEST_F(SqliteStoreFile, ACrashInTheMiddleOfSeedingLeavesNoSeededKey) {
  runThenKill(path(), [](KeyValueStore& s) {
    s.beginTransaction();
    // The flag is written before the locks but shares their group, so no crash can leave it set
    // with the locks missing.
    s.setBool("isGameLaunchFirstTime1", true);
    seedItemLocks(s);
  });
  EXPECT_TRUE(engine::openSqliteStore(path())->all().empty());
}

TEST_F(SqliteStoreFile, ClosingCommitsLooseWritesButNotAnUnfinishedGroup) {
  {
    auto s = engine::openSqliteStore(path());
    s->setInt("LevelInt", 4);
    s->beginTransaction();
    // The block ends with this group still open. Closing drops both of its writes, and LevelInt
    // keeps the 4 written before the group began.
    s->setInt("LevelInt", 9);
    s->setInt("RowWin", 2);
  }
  auto s = engine::openSqliteStore(path());
  EXPECT_EQ(s->getInt("LevelInt"), 4);
  EXPECT_EQ(s->getInt("RowWin"), 0);
  // Neither flushed nor grouped: closing the store is what commits it.
  s->setInt("LevelInt", 5);
  s.reset();
  EXPECT_EQ(engine::openSqliteStore(path())->getInt("LevelInt"), 5);
}

TEST_F(SqliteStoreFile, AnUnmatchedCommitIsIgnoredWithOneLogLine) {
  auto s = engine::openSqliteStore(path());
  s->commitTransaction();
  // The second stray commit adds no further log line, and the write after it must still reach the
  // file.
  s->commitTransaction();
  s->setInt("TotalCoin", 7);
  s->flush();
  EXPECT_EQ(engine::debugLogLines().size(), 1u);
  s.reset();
  EXPECT_EQ(engine::openSqliteStore(path())->getInt("TotalCoin"), 7);
}

std::string randomBytes(std::size_t n) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::string out(n, '\0');
  for (auto& c : out) c = static_cast<char>(gen());
  return out;
}

// A real store of many keys, cut off after its first page: the table's pages are gone.
std::string truncatedStore(const TempDir& dir) {
  const auto full = dir.file("full.db");
  {
    auto s = engine::openSqliteStore(full);
    s->beginTransaction();
    seedItemLocks(*s);
    s->commitTransaction();
  }
  // The cut keeps 4096 + 512 = 4608 bytes: with 4 KB pages, the whole first page and a fragment of
  // the second. The file still starts like a database, unlike the random bytes.
  return service_test::readAll(full).substr(0, 4096 + 512);
}

std::string storeWithOtherTables(const TempDir& dir) {
  const auto other = dir.file("other.db");
  // Builds a valid SQLite file with a foreign table, so only its schema shows that it is not a
  // store. The database is closed before its bytes are read.
  sqlite3* db = nullptr;
  sqlite3_open(other.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores "
               "VALUES('a', 1);", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return service_test::readAll(other);
}

TEST_F(SqliteStoreFile, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    // Gets the case's folder because two of the makers first build a database there, under names
    // other than save.db.
    std::function<std::string(const TempDir&)> bytes;
  };
  const std::vector<Case> cases = {
      {"random bytes", [](const TempDir&) { return randomBytes(8192); }},
      {"text file", [](const TempDir&) { return std::string("TotalCoin=1000\nUSERNAME=x\n"); }},
      {"truncated store", truncatedStore},
      {"other tables", storeWithOtherTables},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the moved file is always the first one and ends in
    // .corrupt-1.
    TempDir dir;
    const auto bytes = c.bytes(dir);
    const auto path = dir.file("save.db");
    dir.write("save.db", bytes);
    engine::clearDebugLog();

    auto s = engine::openSqliteStore(path);
    // Must be an ASSERT, since the next check reads element 0.
    ASSERT_EQ(engine::debugLogLines().size(), 1u);
    EXPECT_NE(engine::debugLogLines()[0].find(path + ".corrupt-1"), std::string::npos)
        << engine::debugLogLines()[0];
    EXPECT_TRUE(service_test::readAll(path + ".corrupt-1") == bytes) << "moved aside unchanged";
    EXPECT_TRUE(s->all().empty());
    s->setInt("TotalCoin", 1000);
    s->flush();
    s.reset();
    EXPECT_EQ(engine::openSqliteStore(path)->getInt("TotalCoin"), 1000);
    // Still one line: opening the fresh store again finds nothing to move aside.
    EXPECT_EQ(engine::debugLogLines().size(), 1u);
  }
}

TEST_F(SqliteStoreFile, ASecondBadFileDoesNotReplaceTheFirstOneMovedAside) {
  // "first" is no database and number 1 is taken, so the file has to move to the next free number,
  // leaving the older one as it was.
  dir_.write("save.db", "first");
  dir_.write("save.db.corrupt-1", "kept");
  (void)engine::openSqliteStore(path());
  EXPECT_EQ(service_test::readAll(path() + ".corrupt-1"), "kept");
  EXPECT_EQ(service_test::readAll(path() + ".corrupt-2"), "first");
}

TEST_F(SqliteStoreFile, AnEmptyFileIsTakenAsANewStore) {
  // SQLite takes a file of zero bytes as a new database, so nothing is moved aside or logged.
  dir_.write("save.db", "");
  auto s = engine::openSqliteStore(path());
  s->setBool("isMusicOn", true);
  s.reset();
  EXPECT_TRUE(engine::openSqliteStore(path())->getBool("isMusicOn"));
  EXPECT_TRUE(engine::debugLogLines().empty());
  EXPECT_FALSE(std::filesystem::exists(path() + ".corrupt-1"));
}

TEST_F(SqliteStoreFile, AnUnopenableLocationFallsBackToMemoryWithOneLogLine) {
  // The parent folders do not exist, so no file can be created there. The caller still gets a
  // store whose set, flush and get work, and one log line reports the failure.
  auto s = engine::openSqliteStore(dir_.file("no/such/folder/save.db"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(engine::debugLogLines().size(), 1u);
  s->setInt("TotalCoin", 3);
  s->flush();
  EXPECT_EQ(s->getInt("TotalCoin"), 3);
}

}  // namespace

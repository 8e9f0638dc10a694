// The saved game on disk: one SQLite table of (key, type, value text) in WAL mode.
//
// Durability: writes outside a transaction collect in one open write transaction that flush()
// commits, so flush is the moment a value becomes safe and a write plus its flush costs one
// commit. WAL with synchronous=NORMAL makes a committed value survive the process being killed
// (it is in the log file before COMMIT returns); only a power cut can lose the last commits.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/debug_log.h"
#include "engine/key_value_store.h"
#include "memory_store.h"
#include "store_backup.h"
#include "stored_value_text.h"

namespace engine {
namespace {

// The write-ahead log keeps saves fast and safe on a phone's disk; the browser's file system has
// no shared memory for its index, so the web build keeps a rollback journal, which needs none.
#if defined(__EMSCRIPTEN__)
constexpr const char* kJournalMode = "DELETE";
#else
constexpr const char* kJournalMode = "WAL";
#endif

namespace fs = std::filesystem;

// Bumped only together with a migration; a store with another number is not ours.
constexpr int kSchemaVersion = 1;

int typeCode(ValueType t) { return static_cast<int>(t); }

ValueType typeFromCode(int code) {
  switch (code) {
    case 0:
      return ValueType::Int;
    case 1:
      return ValueType::Bool;
    case 2:
      return ValueType::Float;
    default:
      return ValueType::String;
  }
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Puts a statement back to its unbound, unstepped state however the caller leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* s, int column) {
  const auto* p = sqlite3_column_text(s, column);
  const int n = sqlite3_column_bytes(s, column);
  return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p), n);
}

// KeepAsIs: a store this run must not write (a read-only file, a save of a newer version); its
// values are read into memory and the file is left as it is.
enum class OpenResult { Ok, NotAStore, CannotOpen, KeepAsIs };

bool isNotAStoreCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

class SqliteStore : public KeyValueStore {
 public:
  SqliteStore() = default;  // open() connects it
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  ~SqliteStore() override {
    if (db_ == nullptr) return;
    if (depth_ > 0) {
      // An unfinished group of writes is dropped whole, as a crash would drop it.
      exec("ROLLBACK");
    } else if (sqlite3_get_autocommit(db_) == 0) {
      exec("COMMIT");
    }
    get_.reset();
    put_.reset();
    all_.reset();
    sqlite3_close(db_);
  }

  // Opens and checks the file; on NotAStore the caller moves it aside and tries once more, on
  // KeepAsIs it reads the values with readAll() and leaves the file alone. Without `mayCreate`
  // a file with no table is not a store either (it should have had one).
  OpenResult open(const std::string& path, std::string& why, bool mayCreate = true) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
      why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return OpenResult::CannotOpen;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file briefly must not make it look unreadable.
    sqlite3_busy_timeout(db_, 2000);

    // SQLite opens a file it may not write read-only without a word; nothing written would stay.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    rc = checkReadable(why);
    if (rc != SQLITE_OK && readOnly && !isNotAStoreCode(rc)) {
      // A read-only log in a folder it cannot write: read the main file as it stands.
      close();
      if (!openImmutable(path, why)) return OpenResult::CannotOpen;
      rc = checkReadable(why);
    }
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::CannotOpen;
    SchemaVerdict verdict{};
    rc = checkSchema(verdict, why);
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::CannotOpen;
    if (verdict == SchemaVerdict::Newer) {
      why = "is a save of a newer version of the game";
      return OpenResult::KeepAsIs;
    }
    if (verdict == SchemaVerdict::Foreign) {
      why = "it holds other tables or columns";
      return OpenResult::NotAStore;
    }
    if (readOnly) {
      why = "cannot be written";
      return OpenResult::KeepAsIs;
    }
    if (verdict == SchemaVerdict::Empty && !mayCreate) {
      why = "it has no saved table";
      return OpenResult::NotAStore;
    }
    // Only now, with the file known to be ours or new, is anything written to it.
    rc = execChecked(std::string("PRAGMA journal_mode = ") + kJournalMode, why);
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::CannotOpen;
    if (verdict == SchemaVerdict::Empty) {
      rc = execChecked(
          // One transaction, so a crash cannot leave a table without its version number.
          "BEGIN; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
          "value TEXT NOT NULL) WITHOUT ROWID; PRAGMA user_version = " +
              std::to_string(kSchemaVersion) + "; COMMIT",
          why);
      if (rc != SQLITE_OK) return OpenResult::CannotOpen;
    }
    rc = execChecked("PRAGMA synchronous = NORMAL", why);
    if (rc != SQLITE_OK) return OpenResult::CannotOpen;
    if (!prepare(get_, "SELECT type, value FROM kv WHERE key = ?1", why) ||
        !prepare(put_,
                 "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 why) ||
        !prepare(all_, "SELECT key, type, value FROM kv ORDER BY key", why)) {
      return OpenResult::CannotOpen;
    }
    return OpenResult::Ok;
  }

  // Every value of a store kept as it is (KeepAsIs); nothing when its table is not ours to read
  // (a newer version may have changed it).
  std::vector<StoredValue> readAll() {
    std::string ignored;
    if (!prepare(all_, "SELECT key, type, value FROM kv ORDER BY key", ignored)) return {};
    return all();
  }

  // Leaves the main file byte for byte as it was, even when its log holds commits.
  void closeWithoutCheckpoint() {
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
  }

  void close() {
    get_.reset();
    put_.reset();
    all_.reset();
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
  }

  int getInt(std::string_view key) const override {
    ValueType t{};
    std::string text;
    return read(key, t, text) ? store_text::toInt(t, text) : 0;
  }
  bool getBool(std::string_view key) const override {
    ValueType t{};
    std::string text;
    return read(key, t, text) ? store_text::toBool(t, text) : false;
  }
  float getFloat(std::string_view key) const override {
    ValueType t{};
    std::string text;
    return read(key, t, text) ? store_text::toFloat(t, text) : 0.f;
  }
  std::string getString(std::string_view key) const override {
    ValueType t{};
    std::string text;
    return read(key, t, text) ? text : std::string();
  }
  void setInt(std::string_view key, int v) override { write(key, ValueType::Int, store_text::fromInt(v)); }
  void setBool(std::string_view key, bool v) override {
    write(key, ValueType::Bool, store_text::fromBool(v));
  }
  void setFloat(std::string_view key, float v) override {
    write(key, ValueType::Float, store_text::fromFloat(v));
  }
  void setString(std::string_view key, std::string_view v) override {
    write(key, ValueType::String, v);
  }

  void flush() override {
    // Inside a group the outermost commit is the only point of durability.
    if (depth_ > 0) return;
    if (sqlite3_get_autocommit(db_) == 0) commitOrLog();
  }

  void beginTransaction() override {
    if (depth_++ > 0) return;
    // Loose writes made before the group are committed first, so dropping the group leaves the
    // store exactly as it was at begin.
    if (sqlite3_get_autocommit(db_) == 0) commitOrLog();
    execOrLog("BEGIN IMMEDIATE");
  }

  void commitTransaction() override {
    if (depth_ == 0) {
      logOnce(unbalancedLogged_, "store: commit without a matching begin; ignored");
      return;
    }
    if (--depth_ == 0 && sqlite3_get_autocommit(db_) == 0) commitOrLog();
  }

  void removeAll() override {
    if (depth_ == 0 && sqlite3_get_autocommit(db_) != 0) execOrLog("BEGIN IMMEDIATE");
    execOrLog("DELETE FROM kv");
  }

  // The launch's backup of what just opened cleanly.
  void backUp(const std::string& path) {
    std::string why;
    if (!store_backup::takeBackup(db_, path, why)) {
      debugLog("store: no backup taken of " + path + " (" + why + ")");
    }
  }

  std::vector<StoredValue> all() const override {
    std::vector<StoredValue> out;
    sqlite3_stmt* s = all_.get();
    StatementUse use(s);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      out.push_back({columnText(s, 0), typeFromCode(sqlite3_column_int(s, 1)), columnText(s, 2)});
    }
    if (rc != SQLITE_DONE) logError("list");
    return out;
  }

 private:
  int checkReadable(std::string& why) {
    // The first statement that reads the file: garbage fails here with "not a database".
    Statement check;
    if (!prepare(check, "PRAGMA quick_check", why)) return sqlite3_extended_errcode(db_);
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return rc;
    }
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") {
      why = verdict;
      return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
  }

  enum class SchemaVerdict { Ours, Empty, Newer, Foreign };

  // Ours: exactly our table, with our columns and their types, at our schema version. Empty: a
  // new file with nothing in it. Newer: a higher schema version, whatever it holds.
  int checkSchema(SchemaVerdict& verdict, std::string& why) {
    Statement objects;
    if (!prepare(objects,
                 "SELECT count(*), sum(name = 'kv' AND type = 'table'), "
                 "(SELECT user_version FROM pragma_user_version) FROM sqlite_schema "
                 "WHERE name NOT LIKE 'sqlite_%'",
                 why)) {
      return sqlite3_extended_errcode(db_);
    }
    int rc = sqlite3_step(objects.get());
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return rc;
    }
    const int count = sqlite3_column_int(objects.get(), 0);
    const int kv = sqlite3_column_int(objects.get(), 1);
    const int version = sqlite3_column_int(objects.get(), 2);
    verdict = SchemaVerdict::Foreign;
    if (count == 0 && version == 0) verdict = SchemaVerdict::Empty;
    if (version > kSchemaVersion) verdict = SchemaVerdict::Newer;
    if (count != 1 || kv != 1 || version != kSchemaVersion) return SQLITE_OK;

    // Names, declared types, NOT NULL and key, in column order: a table of the right names but
    // other types would take no write of ours.
    Statement columns;
    if (!prepare(columns,
                 "SELECT group_concat(name || ' ' || upper(type) || ' ' || \"notnull\" || ' ' || pk, "
                 "',') FROM (SELECT * FROM pragma_table_info('kv') ORDER BY cid)",
                 why)) {
      return sqlite3_extended_errcode(db_);
    }
    rc = sqlite3_step(columns.get());
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      return rc;
    }
    if (columnText(columns.get(), 0) == "key TEXT 1 1,type INTEGER 1 0,value TEXT 1 0") {
      verdict = SchemaVerdict::Ours;
    }
    return SQLITE_OK;
  }

  // The file read-only and as it stands on disk, without its log and locks (both need a folder
  // this process can write).
  bool openImmutable(const std::string& path, std::string& why) {
    std::string uri = "file:";
    for (const char c : path) {
      // Only the characters that mean something in a URI are escaped.
      if (c == '%' || c == '?' || c == '#') {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto u = static_cast<unsigned char>(c);
        uri += '%';
        uri += kHex[u >> 4];
        uri += kHex[u & 0xF];
      } else {
        uri += c;
      }
    }
    uri += "?immutable=1";
    const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   nullptr);
    if (rc != SQLITE_OK) {
      why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    return true;
  }

  bool prepare(Statement& out, const std::string& sql, std::string& why) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      sqlite3_finalize(s);
      return false;
    }
    out.reset(s);
    return true;
  }

  int execChecked(const std::string& sql, std::string& why) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      why = err != nullptr ? err : sqlite3_errstr(rc);
      // sqlite3_exec reports the primary code; the extended one tells NOTADB from the rest.
      sqlite3_free(err);
      return sqlite3_extended_errcode(db_);
    }
    return SQLITE_OK;
  }

  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  void execOrLog(const char* sql) {
    if (!exec(sql)) logError(sql);
  }

  void commitOrLog() {
    if (exec("COMMIT")) return;
    logError("commit");
    // A failed commit that SQLite did not roll back stays open, so the next flush retries it.
  }

  bool read(std::string_view key, ValueType& type, std::string& text) const {
    sqlite3_stmt* s = get_.get();
    StatementUse use(s);
    bindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      type = typeFromCode(sqlite3_column_int(s, 0));
      text = columnText(s, 1);
      return true;
    }
    if (rc != SQLITE_DONE) logError("read");
    return false;
  }

  void write(std::string_view key, ValueType type, std::string_view text) {
    if (depth_ == 0 && sqlite3_get_autocommit(db_) != 0) execOrLog("BEGIN IMMEDIATE");
    sqlite3_stmt* s = put_.get();
    StatementUse use(s);
    bindText(s, 1, key);
    sqlite3_bind_int(s, 2, typeCode(type));
    bindText(s, 3, text);
    if (sqlite3_step(s) != SQLITE_DONE) logError("write");
  }

  // A failing disk would otherwise fill the log with one line per write.
  void logError(const char* what) const {
    if (errorLogged_) return;
    errorLogged_ = true;
    debugLog(std::string("store: ") + what + " failed: " + sqlite3_errmsg(db_));
  }

  static void logOnce(bool& flag, const std::string& line) {
    if (flag) return;
    flag = true;
    debugLog(line);
  }

  sqlite3* db_ = nullptr;
  Statement get_, put_, all_;
  int depth_ = 0;
  mutable bool errorLogged_ = false;
  bool unbalancedLogged_ = false;
};

// Moves the unreadable file and its log files to "<path>.corrupt-<n>" (the first n not taken),
// so nothing of it is lost and a fresh store can start at `path`.
std::optional<std::string> moveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    // A leftover log must not be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
      if (fs::exists(path + suffix, ec)) fs::remove(path + suffix, ec);
    }
    return target;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path) {
  auto store = std::make_unique<SqliteStore>();
  std::string why;
  // Beside its backups, a store without the table has lost it: it is not a new install.
  OpenResult result = store->open(path, why, !store_backup::anyBackup(path));
  if (result == OpenResult::KeepAsIs) {
    auto values = store->readAll();
    store->closeWithoutCheckpoint();
    debugLog("store: " + path + " " + why + "; it is left as it is and this run keeps progress " +
             "in memory, starting from its " + std::to_string(values.size()) + " values");
    return makeMemoryStore(std::move(values));
  }
  if (result == OpenResult::NotAStore) {
    store->close();
    const auto aside = moveAside(path);
    if (!aside) {
      debugLog("store: " + path + " is not a readable store (" + why +
               ") and cannot be moved aside; progress is kept in memory for this run");
      return makeMemoryStore();
    }
    const std::string damage =
        "store: " + path + " is not a readable store (" + why + "); moved to " + *aside;
    std::string refused;
    const auto restored = store_backup::restoreNewest(
        path,
        [&](std::string& whyNot) {
          store = std::make_unique<SqliteStore>();
          if (store->open(path, whyNot, false) == OpenResult::Ok) return true;
          store->close();
          return false;
        },
        refused);
    if (restored) {
      debugLog(damage + ", restored the backup " + *restored + refused);
      result = OpenResult::Ok;
    } else {
      debugLog(damage + ", starting a fresh store" + refused);
      store = std::make_unique<SqliteStore>();
      result = store->open(path, why);
    }
  }
  if (result != OpenResult::Ok) {
    store->close();  // without committing whatever a failed set-up left open
    debugLog("store: cannot open " + path + " (" + why +
             "); progress is kept in memory for this run");
    return makeMemoryStore();
  }
  store->backUp(path);
  return store;
}

}  // namespace engine

// The saved game on disk: one SQLite table of (key, type, value text) in WAL mode.
//
// Durability: writes collect in memory (where reads find them first) and flush() writes them in
// one transaction, so flush is the moment a value becomes safe and a write plus its flush costs
// one commit. A flush the file refuses (another process holding it, a full disk) keeps them
// waiting, whole, for the next flush or frame. WAL with synchronous=NORMAL makes a committed value survive the process being killed
// (it is in the log file before COMMIT returns); only a power cut can lose the last commits.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "engine/debug_log.h"
#include "engine/key_value_store.h"
#include "memory_store.h"
#include "pending_writes.h"
#include "store_backup.h"
#include "store_lock.h"
#include "stored_value_text.h"

namespace engine {
namespace {

// The write-ahead log keeps saves fast and safe on a phone's disk; the browser's file system has
// no shared memory for its index, so the web build keeps a rollback journal, which needs none.
#if defined(__EMSCRIPTEN__)
constexpr const char* kJournalMode = "DELETE";
// The page is the file's only user (its file system lives in the page's memory), so the store
// keeps its lock: without it every read asks the file system whether another writer left a
// journal and whether the file changed, about a quarter of a millisecond a read, which a
// screen reading its item locks pays hundreds of times.
constexpr bool kKeepsTheLock = true;
#else
constexpr const char* kJournalMode = "WAL";
constexpr bool kKeepsTheLock = false;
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
// Failing: the file opened but could not be read or set up now (a full disk, another process
// holding it); it may well hold a save.
enum class OpenResult { Ok, NotAStore, CannotOpen, KeepAsIs, Failing };

bool isNotAStoreCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

class SqliteStore : public KeyValueStore {
 public:
  SqliteStore(std::string path, const StoreOptions& options)
      : path_(std::move(path)), busyTimeoutMillis_(options.busyTimeoutMillis) {}
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  ~SqliteStore() override {
    // An unfinished group of writes is dropped whole, as a crash would drop it; loose writes
    // get a last try, waiting for the file as a first try does.
    group_.clear();
    stalled_ = false;
    if (!pending_.empty() && (db_ != nullptr || reconnect())) writeOut();
    if (!pending_.empty()) {
      debugLog("store: " + std::to_string(pending_.size()) + " values could not be written to " +
               path_ + " before closing (" + stallWhy_ + ")");
    }
    close();
  }

  // Opens and checks the file; on NotAStore the caller moves it aside and tries once more, on
  // KeepAsIs it reads the values with readAll() and leaves the file alone, on Failing it reads
  // them with readFile() and keeps the run's writes waiting. Without `mayCreate` a file with no
  // table is not a store either (it should have had one).
  OpenResult open(std::string& why, bool mayCreate = true) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
      why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return OpenResult::CannotOpen;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file briefly must not make it look unreadable.
    sqlite3_busy_timeout(db_, busyTimeoutMillis_);

    // SQLite opens a file it may not write read-only without a word; nothing written would stay.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    rc = checkReadable(why);
    if (rc != SQLITE_OK && readOnly && !isNotAStoreCode(rc)) {
      // A read-only log in a folder it cannot write: read the main file as it stands.
      close();
      if (!openImmutable(why)) return OpenResult::CannotOpen;
      rc = checkReadable(why);
    }
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::Failing;
    SchemaVerdict verdict{};
    rc = checkSchema(verdict, why);
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::Failing;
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
    if (rc != SQLITE_OK) return isNotAStoreCode(rc) ? OpenResult::NotAStore : OpenResult::Failing;
    if (verdict == SchemaVerdict::Empty) {
      rc = execChecked(
          // One transaction, so a crash cannot leave a table without its version number.
          "BEGIN; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
          "value TEXT NOT NULL) WITHOUT ROWID; PRAGMA user_version = " +
              std::to_string(kSchemaVersion) + "; COMMIT",
          why);
      if (rc != SQLITE_OK) return OpenResult::Failing;
    }
    rc = execChecked("PRAGMA synchronous = NORMAL", why);
    if (rc != SQLITE_OK) return OpenResult::Failing;
    if (kKeepsTheLock) {
      rc = execChecked("PRAGMA locking_mode = EXCLUSIVE", why);
      if (rc != SQLITE_OK) return OpenResult::Failing;
    }
    if (!prepare(get_, "SELECT type, value FROM kv WHERE key = ?1", why) ||
        !prepare(put_,
                 "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 why) ||
        !prepare(all_, "SELECT key, type, value FROM kv ORDER BY key", why)) {
      return OpenResult::Failing;
    }
    return OpenResult::Ok;
  }

  // Every value of a store kept as it is (KeepAsIs); nothing when its table is not ours to read
  // (a newer version may have changed it).
  std::vector<StoredValue> readAll() {
    std::string ignored;
    if (!prepare(all_, "SELECT key, type, value FROM kv ORDER BY key", ignored)) return {};
    return fileValues();
  }

  // After Failing: the saved values, read through a connection that writes nothing (the file as
  // it stands when even its log cannot be read). Nothing when no save can be read.
  std::optional<std::vector<StoredValue>> readFile() {
    close();
    std::error_code ec;
    if (!fs::exists(path_, ec) || fs::file_size(path_, ec) == 0) {
      return std::vector<StoredValue>{};  // no save yet
    }
    for (const bool immutable : {false, true}) {
      std::string why;
      if (auto values = readOnly(immutable, why)) return values;
    }
    return std::nullopt;
  }

  // Every saved value, through a connection that writes nothing (`immutable`: without even the
  // log and its locks); nothing, with why, when the file is not a save this game can read.
  std::optional<std::vector<StoredValue>> readOnly(bool immutable, std::string& why) {
    close();
    const int rc = immutable ? (openImmutable(why) ? SQLITE_OK : SQLITE_CANTOPEN)
                             : sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    std::optional<std::vector<StoredValue>> values;
    SchemaVerdict verdict{};
    if (rc != SQLITE_OK) {
      if (!immutable) why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    } else if (checkReadable(why) != SQLITE_OK || checkSchema(verdict, why) != SQLITE_OK) {
      why = "is not a readable store (" + why + ")";
    } else if (verdict == SchemaVerdict::Empty) {
      why = "holds no saved game";
    } else if (verdict == SchemaVerdict::Foreign) {
      why = "is not a store of this game (it holds other tables or columns)";
    } else if (!prepare(all_, "SELECT key, type, value FROM kv ORDER BY key", why) ||
               !(values = fileValues(why))) {
      if (verdict == SchemaVerdict::Newer) why = "is a save of a newer version of the game";
    }
    closeWithoutCheckpoint();
    return values;
  }

  // The file, as it stands, holds this game's table (a backup copy before it is kept: it was
  // copied from a store that passed the launch's integrity check a moment ago, so its schema
  // tells a whole copy from an empty or foreign file).
  bool opensCleanly(std::string& why) {
    SchemaVerdict verdict{};
    bool ok = openImmutable(why) && checkSchema(verdict, why) == SQLITE_OK;
    if (ok && verdict != SchemaVerdict::Ours) {
      why = "it has no saved table";
      ok = false;
    }
    closeWithoutCheckpoint();
    return ok;
  }

  // A store that could not be set up: it starts from `saved` and writes once the file lets it.
  void startWaiting(std::vector<StoredValue> saved, const std::string& why) {
    close();
    saved_ = std::move(saved);
    stalled_ = true;
    stallWhy_ = why;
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
    StoredValue v;
    return read(key, v) ? store_text::toInt(v.type, v.text) : 0;
  }
  bool getBool(std::string_view key) const override {
    StoredValue v;
    return read(key, v) ? store_text::toBool(v.type, v.text) : false;
  }
  float getFloat(std::string_view key) const override {
    StoredValue v;
    return read(key, v) ? store_text::toFloat(v.type, v.text) : 0.f;
  }
  std::string getString(std::string_view key) const override {
    StoredValue v;
    return read(key, v) ? v.text : std::string();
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
    writeOut();
  }

  void retryPendingWrites() override {
    if (depth_ > 0 || !stalled_ || pending_.empty()) return;
    // A frame is short; a file that refused the last try is asked again twice a second.
    if (++framesSinceTry_ < kFramesBetweenTries) return;
    writeOut();
  }

  void beginTransaction() override {
    if (depth_++ > 0) return;
    // Loose writes made before the group go first, so dropping the group leaves the store
    // exactly as it was at begin.
    writeOut();
  }

  void commitTransaction() override {
    if (depth_ == 0) {
      logOnce(unbalancedLogged_, "store: commit without a matching begin; ignored");
      return;
    }
    if (--depth_ > 0) return;
    pending_.takeFrom(std::move(group_));
    writeOut();
  }

  void removeAll() override { (depth_ > 0 ? group_ : pending_).removeAll(); }

  // The launch's backup of what just opened cleanly; a copy that would not open is never kept.
  void backUp() {
    std::string why;
    const auto sound = [](const std::string& copy, std::string& whyNot) {
      SqliteStore probe(copy, {});
      return probe.opensCleanly(whyNot);
    };
    if (!store_backup::takeBackup(db_, path_, lock_.get(), sound, why)) {
      debugLog("store: no backup taken of " + path_ + " (" + why + ")");
    }
  }

  // Held for the store's life: a save import waits for no running game, it refuses.
  void holdLock(std::unique_ptr<StoreLock> lock) { lock_ = std::move(lock); }

  std::vector<StoredValue> all() const override {
    std::vector<StoredValue> below = db_ != nullptr ? fileValues() : saved_;
    return group_.over(pending_.over(std::move(below)));
  }

 private:
  // About half a second of frames between tries of a file that refused the last one.
  static constexpr int kFramesBetweenTries = 30;

  std::vector<StoredValue> fileValues() const {
    std::string why;
    auto values = fileValues(why);
    if (!values) logReadError("list");
    return values ? std::move(*values) : std::vector<StoredValue>{};
  }

  std::optional<std::vector<StoredValue>> fileValues(std::string& why) const {
    std::vector<StoredValue> out;
    sqlite3_stmt* s = all_.get();
    StatementUse use(s);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      out.push_back({columnText(s, 0), typeFromCode(sqlite3_column_int(s, 1)), columnText(s, 2)});
    }
    if (rc != SQLITE_DONE) {
      why = sqlite3_errmsg(db_);
      return std::nullopt;
    }
    return out;
  }

  // A store that could not be set up at launch tries again from the start.
  bool reconnect() {
    std::string why;
    if (open(why, !store_backup::anyBackup(path_)) == OpenResult::Ok) {
      saved_.clear();
      return true;
    }
    close();
    stallWhy_ = why;
    return false;
  }

  // Writes the waiting values in one transaction; on any failure they stay waiting, whole.
  void writeOut() {
    if (pending_.empty()) return;
    framesSinceTry_ = 0;
    if (db_ == nullptr && !reconnect()) return;
    // A file that refused the last try is not waited for again: frames go on meanwhile.
    sqlite3_busy_timeout(db_, stalled_ ? 0 : busyTimeoutMillis_);
    std::string why;
    bool ok = execChecked("BEGIN IMMEDIATE", why) == SQLITE_OK;
    if (ok && pending_.cleared()) ok = execChecked("DELETE FROM kv", why) == SQLITE_OK;
    for (auto it = pending_.values().begin(); ok && it != pending_.values().end(); ++it) {
      ok = put(it->second, why);
    }
    ok = ok && execChecked("COMMIT", why) == SQLITE_OK;
    if (!ok) {
      // SQLite rolls some failures back itself; the rest is rolled back here, so the next try
      // starts from the file as it was.
      if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
      if (!stalled_) {
        debugLog("store: cannot write " + path_ + " now (" + why + "); " +
                 std::to_string(pending_.size()) +
                 " values are kept in memory and written when it can");
      }
      stalled_ = true;
      stallWhy_ = why;
      return;
    }
    if (stalled_) {
      debugLog("store: the " + std::to_string(pending_.size()) + " values kept in memory are now written to " + path_);
    }
    stalled_ = false;
    pending_.clear();
  }

  bool put(const StoredValue& v, std::string& why) {
    sqlite3_stmt* s = put_.get();
    StatementUse use(s);
    bindText(s, 1, v.key);
    sqlite3_bind_int(s, 2, typeCode(v.type));
    bindText(s, 3, v.text);
    if (sqlite3_step(s) == SQLITE_DONE) return true;
    why = sqlite3_errmsg(db_);
    return false;
  }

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
  bool openImmutable(std::string& why) {
    std::string uri = "file:";
    for (const char c : path_) {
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

  // The group's writes, then the loose ones waiting, then the file (or the values read from
  // it when it could not be set up).
  bool read(std::string_view key, StoredValue& out) const {
    for (const PendingWrites* layer : {&group_, &pending_}) {
      switch (layer->find(key, out)) {
        case PendingWrites::Found::Value:
          return true;
        case PendingWrites::Found::Removed:
          return false;
        case PendingWrites::Found::Below:
          break;
      }
    }
    if (db_ == nullptr) {
      const auto it = std::lower_bound(saved_.begin(), saved_.end(), key,
                                       [](const StoredValue& v, std::string_view k) { return v.key < k; });
      if (it == saved_.end() || it->key != key) return false;
      out = *it;
      return true;
    }
    sqlite3_stmt* s = get_.get();
    StatementUse use(s);
    bindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      out.type = typeFromCode(sqlite3_column_int(s, 0));
      out.text = columnText(s, 1);
      return true;
    }
    if (rc != SQLITE_DONE) logReadError("read");
    return false;
  }

  void write(std::string_view key, ValueType type, std::string_view text) {
    (depth_ > 0 ? group_ : pending_).put(key, type, text);
  }

  // A failing disk would otherwise fill the log with one line per read.
  void logReadError(const char* what) const {
    if (readErrorLogged_) return;
    readErrorLogged_ = true;
    debugLog(std::string("store: ") + what + " failed: " + sqlite3_errmsg(db_));
  }

  static void logOnce(bool& flag, const std::string& line) {
    if (flag) return;
    flag = true;
    debugLog(line);
  }

  std::string path_;
  int busyTimeoutMillis_;
  std::unique_ptr<StoreLock> lock_;
  sqlite3* db_ = nullptr;
  Statement get_, put_, all_;
  int depth_ = 0;
  // Loose writes not yet in the file, and the open group's writes above them.
  PendingWrites pending_, group_;
  // The saved values, while the file could not be set up (sorted by key, as the file lists them).
  std::vector<StoredValue> saved_;
  // The file refused the last try: one log line said so, and frames try again.
  bool stalled_ = false;
  std::string stallWhy_;
  int framesSinceTry_ = 0;
  mutable bool readErrorLogged_ = false;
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

namespace {

std::unique_ptr<KeyValueStore> openLocked(const std::string& path, const StoreOptions& options,
                                          std::unique_ptr<StoreLock> lock) {
  auto store = std::make_unique<SqliteStore>(path, options);
  std::string why;
  // Beside its backups, a store without the table has lost it: it is not a new install.
  OpenResult result = store->open(why, !store_backup::anyBackup(path));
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
          store = std::make_unique<SqliteStore>(path, options);
          if (store->open(whyNot, false) == OpenResult::Ok) return true;
          store->close();
          return false;
        },
        refused);
    if (restored) {
      debugLog(damage + ", restored the backup " + *restored + refused);
      result = OpenResult::Ok;
    } else {
      debugLog(damage + ", starting a fresh store" + refused);
      store = std::make_unique<SqliteStore>(path, options);
      result = store->open(why);
    }
  }
  if (result == OpenResult::Failing) {
    // Never first-launch values over a save: the run starts from what the file holds.
    if (auto saved = store->readFile()) {
      debugLog("store: " + path + " cannot be written now (" + why + "); this run starts from its " +
               std::to_string(saved->size()) +
               " saved values and keeps its writes in memory until they can be written");
      store->startWaiting(std::move(*saved), why);
      store->holdLock(std::move(lock));
      return store;
    }
  }
  if (result != OpenResult::Ok) {
    store->close();  // without committing whatever a failed set-up left open
    debugLog("store: cannot open " + path + " (" + why +
             "); progress is kept in memory for this run");
    return makeMemoryStore();
  }
  store->holdLock(std::move(lock));
  store->backUp();
  return store;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path, const StoreOptions& options) {
  auto lock = StoreLock::open(path);
  // A store in the middle of an import is waited for, never mixed with it.
  if (lock && !lock->holdInUse()) lock.reset();
  return openLocked(path, options, std::move(lock));
}

std::unique_ptr<KeyValueStore> openSqliteStoreAlone(const std::string& path, std::string& why) {
  auto lock = StoreLock::open(path);
  if (!lock) {
    why = "its folder cannot be written";
    return nullptr;
  }
  if (!lock->holdAlone()) {
    why = "the game is running on it (or another import is)";
    return nullptr;
  }
  return openLocked(path, {}, std::move(lock));
}

std::variant<std::vector<StoredValue>, std::string> readStoreFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) {
    return "there is no save at " + path;
  }
  SqliteStore store(path, {});
  std::string why;
  // Without a log beside it the main file is the whole save; reading it as it stands keeps
  // SQLite from making a log and its index for a connection that only reads.
  const bool noLog = !fs::exists(path + "-wal", ec);
  if (auto values = store.readOnly(noLog, why)) return std::move(*values);
  return path + " " + why;
}

}  // namespace engine

/*
 * Copies a live SQLite database with copyInto, which serves both takeBackup and copyStoreFile. A
 * backup goes from a fresh file through the caller's check to a chain of renames, so the numbered
 * names are touched only after the new copy has passed. Restoring tries those names in turn,
 * copying each into the store's place until the caller can open it. Failures come back as text in
 * `why` or `refused`.
 */
#include "store_backup.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/key_value_store.h"

namespace engine::store_backup {
namespace {

namespace fs = std::filesystem;

std::string backupPath(const std::string& storePath, int n) {
  return storePath + ".backup-" + std::to_string(n);
}

// Copies every page of `from` into the empty database `to`.
int copyPages(sqlite3* from, sqlite3* to) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (b == nullptr) return sqlite3_errcode(to);
  // A count of -1 copies all remaining pages in one step. The finish call must follow even a
  // failed step, because it frees the backup object. It does not report a busy or locked step, so
  // the step's own code is returned unless that was SQLITE_DONE.
  const int step = sqlite3_backup_step(b, -1);
  const int finish = sqlite3_backup_finish(b);
  return step == SQLITE_DONE ? finish : step;
}

}  // namespace

std::vector<std::string> backupPaths(const std::string& storePath) {
  std::vector<std::string> out;
  for (int n = 1; n <= kBackupCount; ++n) out.push_back(backupPath(storePath, n));
  return out;
}

bool anyBackup(const std::string& storePath) {
  std::error_code ec;
  for (const auto& p : backupPaths(storePath)) {
    if (fs::exists(p, ec)) return true;
  }
  return false;
}

void removeDatabase(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

bool copyInto(sqlite3* db, const std::string& target, std::string& why) {
  removeDatabase(target);
  sqlite3* copy = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc == SQLITE_OK) {
    // No syncs and no journal for the copy: a copy torn by a power cut fails the open checks
    // when it is restored, and the next older one is used instead.
    rc = sqlite3_exec(copy, "PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF", nullptr,
                      nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = copyPages(db, copy);
  // The message belongs to the connection, so it is read before sqlite3_close. A null handle means
  // SQLite could not allocate one, which leaves only the generic text for the code.
  if (rc != SQLITE_OK) why = copy != nullptr ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
  sqlite3_close(copy);
  if (rc != SQLITE_OK) removeDatabase(target);
  return rc == SQLITE_OK;
}

bool takeBackup(sqlite3* db, const std::string& storePath, StoreLock* lock,
                const std::function<bool(const std::string& copy, std::string& why)>& accepts,
                std::string& why) {
  // A name no other launch uses, even one of this process on another store object.
  static std::atomic<unsigned> copies{0};
  const std::string fresh = storePath + ".backup-new-" + std::to_string(getpid()) + "-" +
                            std::to_string(copies++);
  if (!copyInto(db, fresh, why)) return false;
  if (!accepts(fresh, why)) {
    removeDatabase(fresh);
    why = "the copy does not open (" + why + ")";
    return false;
  }
  if (lock != nullptr) lock->holdRotation();
  std::error_code ec;
  // Works from the oldest down so no file is overwritten before it has moved: with three present,
  // 2 replaces 3, 1 replaces 2, then the fresh copy takes 1.
  for (int n = kBackupCount; n > 1; --n) {
    if (fs::exists(backupPath(storePath, n - 1), ec)) {
      fs::rename(backupPath(storePath, n - 1), backupPath(storePath, n), ec);
    }
  }
  fs::rename(fresh, backupPath(storePath, 1), ec);
  if (lock != nullptr) lock->releaseRotation();
  if (ec) {
    why = ec.message();
    removeDatabase(fresh);
    return false;
  }
  return true;
}

std::optional<std::string> restoreNewest(const std::string& storePath,
                                         const std::function<bool(std::string& why)>& opens,
                                         std::string& refused) {
  std::error_code ec;
  for (const auto& candidate : backupPaths(storePath)) {
    if (!fs::exists(candidate, ec)) continue;
    // Leftover log files must go too, or SQLite could try to apply an old -wal or -journal to the
    // restored file.
    removeDatabase(storePath);
    // A copy, so the backup itself stays for a later restore.
    fs::copy_file(candidate, storePath, fs::copy_options::overwrite_existing, ec);
    std::string why;
    if (ec) {
      why = ec.message();
    } else if (opens(why)) {
      return candidate;
    }
    removeDatabase(storePath);
    refused += "; " + fs::path(candidate).filename().string() + " does not open (" + why + ")";
  }
  return std::nullopt;
}

}  // namespace engine::store_backup

namespace engine {

bool copyStoreFile(const std::string& storePath, const std::string& copyPath, std::string& why) {
  sqlite3* source = nullptr;
  const int rc = sqlite3_open_v2(storePath.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
  const bool ok = rc == SQLITE_OK ? store_backup::copyInto(source, copyPath, why) : false;
  if (rc != SQLITE_OK) why = source != nullptr ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
  // A failed open can still hand back a handle, so it is closed on both paths; closing null does
  // nothing.
  sqlite3_close(source);
  return ok;
}

}  // namespace engine

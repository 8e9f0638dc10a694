// Backups of the saved game, kept beside its file: "<store>.backup-1" (the newest) to
// "<store>.backup-3", each a whole SQLite copy taken with the online backup interface.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store_lock.h"

namespace engine::store_backup {

inline constexpr int kBackupCount = 3;

// "<store>.backup-1" .. "<store>.backup-3", newest first.
[[nodiscard]] std::vector<std::string> backupPaths(const std::string& storePath);
[[nodiscard]] bool anyBackup(const std::string& storePath);

// Copies every page of the open database `db` into a new file at `target`.
bool copyInto(sqlite3* db, const std::string& target, std::string& why);

// Copies the open database `db` into a new newest backup; the older ones move down one and the
// oldest is dropped. The copy is made under a name of this process's own and rotated in only
// once `accepts` finds it a sound store, holding `lock`'s rotation lock (when there is a lock
// file) so launches at once take turns. False, with `why`, when no sound copy could be made
// (the old ones stay then).
bool takeBackup(sqlite3* db, const std::string& storePath, StoreLock* lock,
                const std::function<bool(const std::string& copy, std::string& why)>& accepts,
                std::string& why);

// Puts the backups, newest first, in the place of the (absent) store file until `opens`
// accepts one, and answers that backup's path. A refused copy is removed again, and why it
// was refused is appended to `refused`. Nothing when no backup is accepted.
[[nodiscard]] std::optional<std::string> restoreNewest(
    const std::string& storePath, const std::function<bool(std::string& why)>& opens,
    std::string& refused);

// Removes a database file and the log files SQLite keeps beside it.
void removeDatabase(const std::string& path);

}  // namespace engine::store_backup

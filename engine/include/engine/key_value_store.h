// Typed values under string keys, kept across runs. A key never written reads as 0, false,
// 0.0 or the empty string.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class ValueType { Int, Bool, Float, String };

struct StoredValue {
  std::string key;
  ValueType type = ValueType::Int;
  std::string text;  // the value as text: "12", "true", "0.7", or the string itself
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  [[nodiscard]] virtual int getInt(std::string_view key) const = 0;
  [[nodiscard]] virtual bool getBool(std::string_view key) const = 0;
  [[nodiscard]] virtual float getFloat(std::string_view key) const = 0;
  [[nodiscard]] virtual std::string getString(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int v) = 0;
  virtual void setBool(std::string_view key, bool v) = 0;
  virtual void setFloat(std::string_view key, float v) = 0;
  virtual void setString(std::string_view key, std::string_view v) = 0;
  // Makes every value set so far survive a crash. A store file that cannot take them now (held
  // by another process, a full disk) keeps them in memory, where reads find them, and tries
  // again at the next flush and on frames until they are written.
  virtual void flush() = 0;
  // Called once a frame: another try for values a failed flush left waiting.
  virtual void retryPendingWrites() {}
  // Groups writes: nothing of them is kept unless the outermost commit is reached. A crash
  // before it leaves the store as it was before begin.
  virtual void beginTransaction() = 0;
  virtual void commitTransaction() = 0;
  // Every key, sorted by name.
  [[nodiscard]] virtual std::vector<StoredValue> all() const = 0;
  // Forgets every key; only a save import does this, inside a transaction.
  virtual void removeAll() = 0;
};

struct StoreOptions {
  // How long a write waits for another process holding the file before the values wait in
  // memory instead; later tries do not wait.
  int busyTimeoutMillis = 2000;
};

// Opens (or creates) an SQLite store in WAL mode at `path`. A file that is not a readable store
// (or, beside backups, lacks the table) is moved aside (to "<path>.corrupt-<n>") and the newest
// backup that opens cleanly takes its place, with one log line; only without one does a fresh
// store start. Each clean open is backed up (three rotating copies, "<path>.backup-1" newest).
// A store this process cannot write, or one saved by a newer version of the game, is left as it
// is: the run keeps its progress in a memory store that starts from the file's values (one log
// line). A store that opens but cannot be set up now (a full disk, held by another process) is
// read into memory as a read-only one is, and the run's writes wait in memory and are tried
// again until they reach the file (one log line). A location that cannot be opened at all gives
// an empty memory store (one log line).
[[nodiscard]] std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path,
                                                             const StoreOptions& options = {});
// The store for a save import: opened as openSqliteStore does, but only when no other holder
// has it open (a running game holds its store for its whole run); nothing, with `why`, else.
// While it is open, a launch on the store waits.
[[nodiscard]] std::unique_ptr<KeyValueStore> openSqliteStoreAlone(const std::string& path,
                                                                  std::string& why);
// Every value of the store file at `path`, read without writing anything there: no store is
// made, nothing is moved, restored or backed up. A message instead when there is no save or it
// cannot be read ("there is no save at PATH", "PATH is not a readable store (...)", ...).
[[nodiscard]] std::variant<std::vector<StoredValue>, std::string> readStoreFile(
    const std::string& path);
// A consistent copy of the store file at `storePath` (it may be open) written to `copyPath`,
// taken with SQLite's online backup interface; false, with `why`, when it cannot be made.
bool copyStoreFile(const std::string& storePath, const std::string& copyPath, std::string& why);
// A store in memory, for tests.
[[nodiscard]] std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace engine

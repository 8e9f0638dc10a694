// "<store>.lock", an empty file beside the save whose bytes are locked, never written: byte 0 is
// held shared by every process playing on the store for its whole run and exclusively by a save
// import, so an import never mixes with a running game; byte 1 is held while the launch backups
// rotate, so launches at once take turns. Open-file-description locks: they are released when
// the holder closes or dies, and two holders in one process exclude each other as two processes do.
#pragma once

#include <memory>
#include <string>

namespace engine {

class StoreLock {
 public:
  // Nothing when the lock file cannot be opened or made (a folder this process cannot write:
  // such a store is not written either).
  [[nodiscard]] static std::unique_ptr<StoreLock> open(const std::string& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Playing: waits while an import holds the store.
  bool holdInUse();
  // Importing: false at once when any other holder has the store.
  bool holdAlone();
  // Around the rotation of the backups; waits for another launch's rotation.
  bool holdRotation();
  void releaseRotation();

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  bool lock(int byte, short type, bool wait);
  int fd_;
};

}  // namespace engine

// A disk that fills up on demand, for SQLite: while installed, every file SQLite opens goes
// through a thin layer over the usual one, and while `full` is set a write that would grow a
// file fails with SQLITE_FULL and the shared-memory index cannot be made larger, as on a real
// full disk (bytes already there can still be rewritten). No root and no tiny file system needed.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace full_disk {

class FullDiskVfs {
 public:
  FullDiskVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "full-disk-test";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FullDiskVfs::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void setFull(bool full) { full_ = full; }

 private:
  struct File {
    sqlite3_file base;
    FullDiskVfs* owner;
    sqlite3_file* real;
    char name[512];
  };

  static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }
  static bool full(sqlite3_file* f) { return self(f)->owner->full_; }

  static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    auto* owner = static_cast<FullDiskVfs*>(vfs->pAppData);
    File* f = self(file);
    f->owner = owner;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->name[0] = '\0';
    if (name != nullptr) std::strncat(f->name, name, sizeof(f->name) - 1);
    const int rc = owner->real_->xOpen(owner->real_, name, f->real, flags, outFlags);
    // Without methods SQLite never closes the file; with them it always does.
    f->base.pMethods = f->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
  }

  static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
  static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), buf, n, at);
  }
  static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (full(f)) {
      sqlite3_int64 size = 0;
      real(f)->pMethods->xFileSize(real(f), &size);
      if (at + n > size) return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
  }
  static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
  }
  static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
  }
  static int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  }
  static int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  }
  static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
  static int deviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
  }
  // The index beside a log file ("-shm") grows by whole regions; a full disk refuses new ones.
  static int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
    if (full(f) && extend != 0) {
      struct stat st {};
      const std::string shm = std::string(self(f)->name) + "-shm";
      const long long needed = static_cast<long long>(region + 1) * regionSize;
      if (stat(shm.c_str(), &st) != 0 || st.st_size < needed) return SQLITE_IOERR_SHMSIZE;
    }
    return real(f)->pMethods->xShmMap(real(f), region, regionSize, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
  static int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
  }
  // Memory-mapped I/O would write around the layer; SQLite falls back to reads and writes.
  static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static constexpr sqlite3_io_methods kMethods = {
      3,        &close,      &read,    &write,    &truncate,   &sync,
      &fileSize, &lock,      &unlock,  &checkReservedLock,     &fileControl,
      &sectorSize, &deviceCharacteristics, &shmMap, &shmLock, &shmBarrier,
      &shmUnmap, &fetch,     &unfetch,
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  bool full_ = false;
};

}  // namespace full_disk

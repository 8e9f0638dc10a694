/*
 * Turns each hold into a one-byte fcntl lock on a descriptor that stays open for the object's
 * life, so destroying the object drops whatever it still holds.
 */
#include "store_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

constexpr int kInUseByte = 0;
constexpr int kRotationByte = 1;

}  // namespace

std::unique_ptr<StoreLock> StoreLock::open(const std::string& storePath) {
  const std::string path = storePath + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() { ::close(fd_); }

bool StoreLock::lock(int byte, short type, bool wait) {
  // Zeroed because open-file-description locks require l_pid to be 0. The locked bytes may lie
  // past the end of the file, so it can stay empty.
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  int rc = 0;
  // A signal can interrupt a waiting lock, which is then asked for again.
  do {
    rc = fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool StoreLock::holdInUse() { return lock(kInUseByte, F_RDLCK, true); }
bool StoreLock::holdAlone() { return lock(kInUseByte, F_WRLCK, false); }
bool StoreLock::holdRotation() { return lock(kRotationByte, F_WRLCK, true); }
void StoreLock::releaseRotation() { lock(kRotationByte, F_UNLCK, false); }

}  // namespace engine

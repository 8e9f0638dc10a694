/*
 * Replaces a file's content by writing a temporary file beside it and renaming that over the
 * target, so a failed write leaves the old content in place. Once the temporary file exists, every
 * failure path unlinks it.
 */
#include "engine/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

ReplaceResult replaceRegularFile(const std::string& path,
                                 const std::function<bool(std::FILE*)>& write) {
  if (path.empty()) return ReplaceResult::CannotWrite;
  std::error_code ec;
  // Does not follow links, so a symlink at `path` yields NotARegularFile even if it points to a
  // regular file.
  const auto existing = fs::symlink_status(path, ec);
  if (ec && existing.type() != fs::file_type::not_found) return ReplaceResult::CannotWrite;
  if (fs::exists(existing) && existing.type() != fs::file_type::regular) {
    return ReplaceResult::NotARegularFile;
  }

  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // Appended piece by piece: GCC 12 at -O3 misreads "." + string + "..." as an overlapping copy.
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  // Same folder as the target, since rename cannot cross file systems; "save/a.txt" gives
  // "save/.a.txt.XXXXXX", whose X's mkstemp fills in.
  std::string temp = (folder / hidden).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return ReplaceResult::CannotWrite;
  (void)fchmod(fd, 0644);
  std::FILE* f = fdopen(fd, "wb");
  if (f == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return ReplaceResult::CannotWrite;
  }
  const bool written = write(f) && std::fflush(f) == 0 && std::ferror(f) == 0;
  // Closed even when the write failed; closing can also report a late write error.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return ReplaceResult::CannotWrite;
  }
  return ReplaceResult::Written;
}

}  // namespace engine

/*
 * Puts the bytes into a sibling file and moves it to the wanted name as the last step.
 */
#include "tools/common/whole_file.h"

#include <fstream>
#include <stdexcept>

namespace toolscommon {

void writeWholeFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The inner scope closes the stream, flushing its last buffered bytes, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  }
  std::filesystem::rename(temp, path);
}

}  // namespace toolscommon

/*
 * Makes a uniquely named folder in the constructor and deletes it in the destructor; the methods
 * between build paths below it and write files there.
 */
#include "tools/common/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace toolscommon {

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name only after this
  // call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
  dir_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal is reported there instead of being thrown out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TempFolder::file(std::string_view name) const { return (dir_ / name).string(); }

void TempFolder::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path full = dir_ / name;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + full.string());
}

}  // namespace toolscommon

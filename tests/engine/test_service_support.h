// A scratch folder per test, removed afterwards, and reading a file whole.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tools/common/temp_folder.h"

namespace service_test {

using TempDir = toolscommon::TempFolder;

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace service_test

/*
 * Parses straight from the stream and rethrows the library's parse errors as std::runtime_error,
 * so callers catch one type whose message starts with the path.
 */
#include "tools/common/json_file.h"

#include <fstream>
#include <stdexcept>

namespace toolscommon {

nlohmann::json readJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  try {
    return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

}  // namespace toolscommon

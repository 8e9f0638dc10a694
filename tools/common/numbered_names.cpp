/*
 * Turns a recipe entry into the numbers for its name, checking the name against the entry's keys
 * first so that a mismatch stops with an error.
 */
#include "tools/common/numbered_names.h"

#include <stdexcept>

namespace toolscommon {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

}  // namespace

std::vector<int> numbersOf(const nlohmann::json& entry, const std::string& file) {
  if (file.find("%d") == std::string::npos) {
    if (entry.contains("range") || entry.contains("values")) {
      fail(file, "an index range needs a %d in the name");
    }
    return {0};
  }
  // The first and the last match differ as soon as the mark occurs twice.
  if (file.find("%d") != file.rfind("%d")) fail(file, "more than one %d");
  std::vector<int> out;
  if (entry.contains("range")) {
    const auto r = entry.at("range").get<std::vector<int>>();
    if (r.size() != 2 || r[0] > r[1]) fail(file, "range must be [first, last] with first <= last");
    for (int i = r[0]; i <= r[1]; ++i) out.push_back(i);
  }
  // Appended after the range with duplicates kept: range [1, 3] with values [3, 7] gives 1, 2, 3,
  // 3, 7.
  if (entry.contains("values")) {
    for (int v : entry.at("values").get<std::vector<int>>()) out.push_back(v);
  }
  if (out.empty()) fail(file, "a %d name needs a range or values");
  return out;
}

}  // namespace toolscommon

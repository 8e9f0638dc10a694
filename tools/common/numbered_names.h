// Numbered file names in the generators' recipe files: a name with one "%d" takes its numbers
// from a "range" [first, last] and/or a "values" list.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace toolscommon {

// The numbers of an entry named `file`: {0} for a name without "%d". Throws std::runtime_error
// naming the file for a range without "%d", more than one "%d", a reversed range or no numbers.
[[nodiscard]] std::vector<int> numbersOf(const nlohmann::json& entry, const std::string& file);

}  // namespace toolscommon

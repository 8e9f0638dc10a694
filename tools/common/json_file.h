// Reads a JSON file whole (comments allowed): the generators' recipes and manifests and the
// files the tests check.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace toolscommon {

// Throws std::runtime_error naming the file when it cannot be opened or is not JSON.
[[nodiscard]] nlohmann::json readJsonFile(const std::filesystem::path& path);

}  // namespace toolscommon

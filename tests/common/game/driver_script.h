// A driver script run against a fresh headless launch, as `wardrobe-driver` runs it: the exit
// status, what it printed, and each printed line read as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/headless_session.h"

struct ScriptResult {
  int status = 0;
  std::string out;
  std::string err;
  [[nodiscard]] std::vector<nlohmann::json> lines() const;
};

// FNV-1a, 64 bits: a stable hash of a dump line on every platform.
[[nodiscard]] std::uint64_t dumpHash(const std::string& text);

[[nodiscard]] ScriptResult runScript(const std::string& script, SessionOptions options = {});

// Registry of the game's named process-wide globals, so the driver can list and set them and a
// fresh process state can put every one back to its initial value.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.h"

namespace engine {

class GlobalRegistry {
 public:
  // Registers `var` under `name`; its current value becomes the value restored by resetAll().
  // Registering a name twice replaces the earlier entry.
  void add(std::string name, bool* var);
  void add(std::string name, int* var);
  void add(std::string name, long long* var);
  void add(std::string name, float* var);
  void add(std::string name, std::string* var);
  void add(std::string name, Size* var);
  void add(std::string name, std::span<int> array);

  [[nodiscard]] std::vector<std::string> names() const;
  [[nodiscard]] bool contains(std::string_view name) const;
  // JSON object of every global: bools, numbers, strings, {"width","height"} and int arrays.
  [[nodiscard]] nlohmann::json dump() const;
  // Parses `text` for the global's type ("true"/"false"/"1"/"0", numbers, "WxH" for sizes,
  // "a,b,c" for arrays). Answers false, changing nothing, for an unknown name or bad text.
  [[nodiscard]] bool setFromString(std::string_view name, std::string_view text);
  void resetAll();
  void clear();

 private:
  struct Entry {
    std::string name;
    std::function<nlohmann::json()> get;
    std::function<bool(std::string_view)> set;
    std::function<void()> reset;
  };
  void put(Entry entry);
  std::vector<Entry> entries_;
};

GlobalRegistry& globals();

}  // namespace engine

// Values the game has written that are not in the store file yet: a layer over what the file
// holds, read before it, so the game always reads its own writes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_value_store.h"

namespace engine {

class PendingWrites {
 public:
  enum class Found { Value, Removed, Below };

  [[nodiscard]] bool empty() const { return !cleared_ && values_.empty(); }
  [[nodiscard]] std::size_t size() const { return values_.size(); }
  // Every key below is gone (a save import replacing the whole content).
  [[nodiscard]] bool cleared() const { return cleared_; }
  [[nodiscard]] const std::map<std::string, StoredValue, std::less<>>& values() const {
    return values_;
  }

  void put(std::string_view key, ValueType type, std::string_view text);
  void removeAll();
  // `above` written after these: its values win, and a removeAll in it hides these.
  void takeFrom(PendingWrites&& above);
  void clear();

  // Value: `out` holds it. Removed: the key is gone, whatever lies below. Below: ask the file.
  Found find(std::string_view key, StoredValue& out) const;
  // `below` (sorted by key) as these writes leave it, sorted by key.
  [[nodiscard]] std::vector<StoredValue> over(std::vector<StoredValue> below) const;

 private:
  bool cleared_ = false;
  std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace engine

/*
 * Keeps the newest write per key in a sorted map, plus a flag that hides everything beneath this
 * layer. Writes made after removeAll land in the emptied map while the flag stays set, so lookups
 * and merges then see only them.
 */
#include "pending_writes.h"

namespace engine {

void PendingWrites::put(std::string_view key, ValueType type, std::string_view text) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second.type = type;
    it->second.text = text;
    return;
  }
  values_.emplace(std::string(key), StoredValue{std::string(key), type, std::string(text)});
}

void PendingWrites::removeAll() {
  cleared_ = true;
  values_.clear();
}

void PendingWrites::takeFrom(PendingWrites&& above) {
  if (above.cleared_) {
    *this = std::move(above);
  } else {
    for (auto& [key, value] : above.values_) values_.insert_or_assign(key, std::move(value));
  }
  // A move copies the flag and need not empty the map in the other branch, so `above` is reset
  // here to hide and hold nothing.
  above.clear();
}

void PendingWrites::clear() {
  cleared_ = false;
  values_.clear();
}

PendingWrites::Found PendingWrites::find(std::string_view key, StoredValue& out) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    out = it->second;
    return Found::Value;
  }
  return cleared_ ? Found::Removed : Found::Below;
}

std::vector<StoredValue> PendingWrites::over(std::vector<StoredValue> below) const {
  if (cleared_) below.clear();
  if (values_.empty()) return below;
  std::vector<StoredValue> out;
  out.reserve(below.size() + values_.size());
  auto mine = values_.begin();
  // Merges two sorted runs: `below` with b, d and pending a, b give a, the pending b, d. Unsorted
  // input could let an old value through beside its replacement.
  for (auto& v : below) {
    for (; mine != values_.end() && mine->first < v.key; ++mine) out.push_back(mine->second);
    if (mine != values_.end() && mine->first == v.key) {
      out.push_back(mine->second);
      ++mine;
    } else {
      out.push_back(std::move(v));
    }
  }
  for (; mine != values_.end(); ++mine) out.push_back(mine->second);
  return out;
}

}  // namespace engine

// What happened, kept until someone takes it, that stops growing at a cap: a headless run that
// never asks for its record keeps the first entries and counts the rest instead of growing
// without bound.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The entries a headless record keeps between two takes.
inline constexpr std::size_t kKeptRecordEntries = 10'000;

template <class T>
class CappedList {
 public:
  explicit CappedList(std::size_t cap = kKeptRecordEntries) : cap_(cap) {}

  void push(T item) {
    if (items_.size() < cap_) {
      items_.push_back(std::move(item));
    } else {
      ++dropped_;
    }
  }
  [[nodiscard]] const std::vector<T>& items() const { return items_; }
  // The entries kept since the last take, then forgets them.
  std::vector<T> take() {
    std::vector<T> out;
    out.swap(items_);
    return out;
  }
  // How many entries the cap turned away since the last call.
  std::size_t takeDropped() { return std::exchange(dropped_, 0); }
  void clear() {
    items_.clear();
    dropped_ = 0;
  }

 private:
  std::size_t cap_;
  std::vector<T> items_;
  std::size_t dropped_ = 0;
};

}  // namespace engine

// A screen's touch lock: a wait action run on one of its nodes (usually the backdrop). While
// the node runs any action the screen ignores touches; arming the lock runs a wait on it.
#pragma once

namespace engine {
class Node;
}

class TouchLock {
 public:
  TouchLock() = default;
  explicit TouchLock(engine::Node* holder) : holder_(holder) {}
  void attach(engine::Node* holder) { holder_ = holder; }

  // True while the holder runs any action (a lock wait or any other animation on it). A lock
  // without a holder never locks.
  [[nodiscard]] bool isLocked() const;
  // Runs a wait of `seconds` on the holder; a second arm adds a wait that runs beside the first,
  // so the lock lasts until the longer one ends.
  void arm(double seconds) const;

 private:
  engine::Node* holder_ = nullptr;
};

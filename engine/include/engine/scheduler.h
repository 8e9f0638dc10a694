// Per-node timed callbacks, advanced by the director each frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Node;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  using Fn = std::function<void(float)>;
  // Keyed by (target, key): scheduling an existing key updates that schedule and keeps one.
  virtual void schedule(Node* target, Fn fn, const std::string& key, float interval,
                        unsigned repeat, float delay) = 0;
  virtual void unschedule(Node* target, const std::string& key) = 0;
  virtual void unscheduleAll(Node* target) = 0;
  [[nodiscard]] virtual bool isScheduled(const Node* target, const std::string& key) const = 0;
  [[nodiscard]] virtual std::size_t count() const = 0;
  virtual void update(float dt) = 0;
  virtual void clear() = 0;
};

}  // namespace engine

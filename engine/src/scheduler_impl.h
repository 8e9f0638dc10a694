// The director's scheduler: per-node keyed timers, safe against callbacks that unschedule,
// reschedule or release their own node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scheduler.h"

namespace engine {

class SchedulerImpl final : public Scheduler {
 public:
  void schedule(Node* target, Fn fn, const std::string& key, float interval, unsigned repeat,
                float delay) override;
  void unschedule(Node* target, const std::string& key) override;
  void unscheduleAll(Node* target) override;
  [[nodiscard]] bool isScheduled(const Node* target, const std::string& key) const override;
  [[nodiscard]] std::size_t count() const override;
  void update(float dt) override;
  void clear() override;

 private:
  struct Entry {
    Node* target = nullptr;
    std::string key;
    Fn fn;
    Fn nextFn;  // a reschedule made while `fn` runs; swapped in once it returns
    double interval = 0.0;
    unsigned repeat = 0;
    double delay = 0.0;
    double elapsed = 0.0;     // seconds since the last call (or since scheduling)
    unsigned calls = 0;
    bool removed = false;
    bool calling = false;
  };
  using EntryPtr = std::shared_ptr<Entry>;
  Entry* find(const Node* target, const std::string& key) const;
  void compact();
  void fire(const EntryPtr& e, float argument);
  std::vector<EntryPtr> entries_;
  bool updating_ = false;
};

}  // namespace engine

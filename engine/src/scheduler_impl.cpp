#include "scheduler_impl.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {
// Frame times are sums of 1/60 s; a timer due within this much of now is due now, so a 0.5 s
// timer fires on frame 30 and not on frame 31 because of rounding.
constexpr double kDueSlack = 1e-7;
// A timer much shorter than a frame fires at most this often per frame.
constexpr int kMaxCallsPerFrame = 1000;
}  // namespace

SchedulerImpl::Entry* SchedulerImpl::find(const Node* target, const std::string& key) const {
  for (const auto& e : entries_)
    if (!e->removed && e->target == target && e->key == key) return e.get();
  return nullptr;
}

void SchedulerImpl::schedule(Node* target, Fn fn, const std::string& key, float interval,
                             unsigned repeat, float delay) {
  if (!fn) return;
  if (Entry* e = find(target, key)) {
    // Keeps its timing, so re-asking for a running poll does not postpone it.
    if (e->calling)
      e->nextFn = std::move(fn);
    else
      e->fn = std::move(fn);
    e->interval = std::max(0.f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.f, delay);
    return;
  }
  auto e = std::make_shared<Entry>();
  e->target = target;
  e->key = key;
  e->fn = std::move(fn);
  e->interval = std::max(0.f, interval);
  e->repeat = repeat;
  e->delay = std::max(0.f, delay);
  entries_.push_back(std::move(e));
}

void SchedulerImpl::unschedule(Node* target, const std::string& key) {
  if (Entry* e = find(target, key)) e->removed = true;
  compact();
}

void SchedulerImpl::unscheduleAll(Node* target) {
  for (auto& e : entries_)
    if (e->target == target) e->removed = true;
  compact();
}

bool SchedulerImpl::isScheduled(const Node* target, const std::string& key) const {
  return find(target, key) != nullptr;
}

std::size_t SchedulerImpl::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return !e->removed; }));
}

void SchedulerImpl::clear() {
  for (auto& e : entries_) e->removed = true;
  compact();
}

void SchedulerImpl::compact() {
  if (updating_) return;
  std::erase_if(entries_, [](const EntryPtr& e) { return e->removed; });
}

void SchedulerImpl::fire(const EntryPtr& e, float argument) {
  ++e->calls;
  e->calling = true;
  e->fn(argument);
  e->calling = false;
  if (e->nextFn) {
    e->fn = std::move(e->nextFn);
    e->nextFn = nullptr;
  }
  if (!e->removed && e->repeat != Node::kRepeatForever && e->calls > e->repeat) e->removed = true;
}

void SchedulerImpl::update(float dt) {
  const bool outer = !updating_;
  updating_ = true;
  // Timers added by callbacks start counting next frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const EntryPtr e = entries_[i];  // keeps the callback alive if it unschedules itself
    if (e->removed) continue;
    if (e->target && (!e->target->isRunning() || e->target->isPaused())) continue;
    const auto inDelay = [&] { return e->calls == 0 && e->delay > 0.0; };
    if (!inDelay() && e->interval <= 0.0) {
      fire(e, dt);
      continue;
    }
    e->elapsed += dt;
    for (int k = 0; k < kMaxCallsPerFrame && !e->removed; ++k) {
      const bool delaying = inDelay();
      const double due = delaying ? e->delay : e->interval;
      if (!delaying && due <= 0.0) break;  // every-frame calls start next frame
      if (e->elapsed < due - kDueSlack) break;
      e->elapsed = std::max(0.0, e->elapsed - due);
      fire(e, static_cast<float>(due));
    }
  }
  if (outer) {
    updating_ = false;
    compact();
  }
}

}  // namespace engine

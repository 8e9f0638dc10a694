/*
 * Keeps running actions in a list and steps them in the order they were added. Removal only marks
 * an entry and stops its action; compact() erases marked entries, but not during update(), whose
 * index loop needs them to stay in place. Queries and stepping skip marked entries, so a removal
 * takes effect at once even while the entry lingers.
 */
#include "action_manager_impl.h"

#include <algorithm>

namespace engine {

Action* ActionManagerImpl::add(ActionPtr action, Node* target, bool paused) {
  if (!action || !target) return nullptr;
  // Running an action object that already runs restarts it: one object, one timeline.
  for (auto& e : entries_)
    if (!e.removed && e.action == action) drop(e);
  action->start(target);
  // Taken before the move below empties `action`. The caller gets a non-owning pointer; the entry
  // shares ownership.
  Action* raw = action.get();
  entries_.push_back({target, std::move(action), paused, false});
  return raw;
}

void ActionManagerImpl::drop(Entry& e) {
  // Marked before stop(), so a call back into the manager from there would already see the entry
  // as gone.
  e.removed = true;
  const ActionPtr keep = e.action;  // stop() must not outlive the object it runs on
  keep->stop();
}

void ActionManagerImpl::remove(Action* action) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].removed && entries_[i].action.get() == action) {
      drop(entries_[i]);
      break;
    }
  }
  compact();
}

// Drops only the oldest match; another action with the same tag on this target keeps running.
void ActionManagerImpl::removeByTag(int tag, Node* target) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.removed && e.target == target && e.action->getTag() == tag) {
      drop(e);
      break;
    }
  }
  compact();
}

void ActionManagerImpl::removeAll(Node* target) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].removed && entries_[i].target == target) drop(entries_[i]);
  compact();
}

Action* ActionManagerImpl::getByTag(int tag, const Node* target) const {
  for (const auto& e : entries_)
    if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
  return nullptr;
}

std::size_t ActionManagerImpl::count(const Node* target) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.removed && e.target == target;
  }));
}

std::size_t ActionManagerImpl::total() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

// Appends to `out` without clearing it, and lists a target once for each of its changing actions.
void ActionManagerImpl::collectMovingTargets(std::vector<const Node*>& out) const {
  for (const auto& e : entries_)
    if (!e.removed && !e.paused && e.action->changesNow()) out.push_back(e.target);
}

// Reaches present entries only; an action added later takes the `paused` given to add().
void ActionManagerImpl::pauseTarget(Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.paused = true;
}

void ActionManagerImpl::resumeTarget(Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.paused = false;
}

void ActionManagerImpl::clear() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].removed) drop(entries_[i]);
  compact();
}

void ActionManagerImpl::compact() {
  if (updating_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManagerImpl::update(double dt) {
  // A nested update() leaves the flag set, so only the outermost call erases entries.
  const bool outer = !updating_;
  updating_ = true;
  // Actions started by callbacks during this frame take their first step next frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
    // entries_ may grow while the action steps, so no reference is held across the step.
    const ActionPtr action = entries_[i].action;
    action->step(dt);
    // An action that its own callback removed or restarted has this entry marked already, so it is
    // not stopped here.
    if (!entries_[i].removed && action->isDone()) drop(entries_[i]);
  }
  if (outer) {
    updating_ = false;
    compact();
  }
}

}  // namespace engine

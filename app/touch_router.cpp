/*
 * Picks the button table for each touch by asking the pop-ups' predicates afresh, so opening or
 * closing a pop-up needs no call here. Of two open pop-ups, the one added first wins.
 */
#include "app/touch_router.h"

#include "app/touch_lock.h"

ButtonTable& TouchRouter::popup(std::function<bool()> isOpen) {
  popups_.push_back({std::move(isOpen), {}});
  return popups_.back().table;
}

bool TouchRouter::popupOpen() const {
  for (const Route& r : popups_) {
    // A route with an empty predicate counts as closed; calling it would throw.
    if (r.isOpen && r.isOpen()) return true;
  }
  return false;
}

const ButtonTable& TouchRouter::activeTable() const {
  for (const Route& r : popups_) {
    if (r.isOpen && r.isOpen()) return r.table;
  }
  return main_;
}

const Button* TouchRouter::dispatch(engine::Vec2 world, const TouchLock& lock) const {
  if (lock.isLocked()) return nullptr;
  // A button found here ends the touch, even with a pop-up open.
  if (const Button* b = always_.dispatch(world, lock)) return b;
  return activeTable().dispatch(world, lock);
}

std::vector<const engine::Node*> TouchRouter::liveNodes() const {
  std::vector<const engine::Node*> out = always_.liveNodes();
  activeTable().appendLiveNodes(out);
  return out;
}

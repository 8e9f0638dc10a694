/*
 * Keeps no timer of its own: the lock is read from the holder's running actions, so it opens once
 * they have ended.
 */
#include "app/touch_lock.h"

#include "engine/actions.h"
#include "engine/node.h"

bool TouchLock::isLocked() const { return holder_ && holder_->getNumberOfRunningActions() > 0; }

void TouchLock::arm(double seconds) const {
  if (holder_) holder_->runAction(engine::act::wait(seconds));
}

#include "play/dress_listener.h"

#include <utility>

namespace {

DressListener& listener() {
  static DressListener current;
  return current;
}

}  // namespace

void setDressListener(DressListener l) { listener() = std::move(l); }

void notifyDressListener(int category, int item, const WearResult& result) {
  // Copied first, so a listener that replaces itself does not destroy the running function.
  if (DressListener notify = listener()) notify(category, item, result);
}

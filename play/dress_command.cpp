#include "play/dress_command.h"

#include <utility>

namespace {

DressListener& listener() {
  static DressListener current;
  return current;
}

}  // namespace

bool dressItem(int category, int item) {
  if (!isItemOf(category, item)) return false;
  const WearResult result = wearItem(outfitFromGlobals(), category, item);
  storeOutfitInGlobals(result.outfit);
  notifyDressListener(category, item, result);
  return true;
}

void notifyDressListener(int category, int item, const WearResult& result) {
  // Copied first, so a listener that replaces itself does not destroy the running function.
  if (DressListener notify = listener()) notify(category, item, result);
}

void setDressListener(DressListener l) { listener() = std::move(l); }

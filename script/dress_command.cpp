/*
 * Checks the pair before touching anything, then dresses the look and stores it before the
 * listener hears of it.
 */
#include "script/dress_command.h"

#include "play/dress_listener.h"
#include "play/garment_rules.h"
#include "play/outfit_catalog.h"
#include "play/outfit_state.h"

bool dressItem(int category, int item) {
  if (!isItemOf(category, item)) return false;
  const WearResult result = wearItem(outfitFromGlobals(), category, item);
  storeOutfitInGlobals(result.outfit);
  notifyDressListener(category, item, result);
  return true;
}

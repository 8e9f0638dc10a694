/*
 * Builds one outfit value by passing each wearItem result into the next call, and writes the
 * globals only once the look is complete.
 */
#include "scenarios/looks.h"

#include "play/garment_rules.h"
#include "play/outfit_catalog.h"
#include "play/outfit_state.h"

namespace scenarios {

void wearFullLook() {
  OutfitState outfit = newPlayScreenOutfit();
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (c == kTopCategory || c == kJeansCategory || c == kSkirtCategory) continue;
    outfit = wearItem(outfit, c, 2).outfit;
  }
  storeOutfitInGlobals(outfit);
}

void wearNothing() { storeOutfitInGlobals(newPlayScreenOutfit()); }

}  // namespace scenarios

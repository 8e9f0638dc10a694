// The look the battle benchmarks submit: twenty dressed categories, a battle the player wins
// right after launch.
#pragma once

#include "play/garment_rules.h"
#include "play/outfit_state.h"

inline void wearFullLook() {
  OutfitState outfit = newPlayScreenOutfit();
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (c == kTopCategory || c == kJeansCategory || c == kSkirtCategory) continue;
    outfit = wearItem(outfit, c, 2).outfit;
  }
  storeOutfitInGlobals(outfit);
}

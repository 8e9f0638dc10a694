/*
 * Builds the starting outfit and copies outfits between the process-wide globals and a plain
 * value.
 */
#include "play/outfit_state.h"

#include "app/game_globals.h"

OutfitState newPlayScreenOutfit() {
  OutfitState outfit;
  outfit.item.fill(0);
  outfit.item[kDressCategory] = kNotWorn;
  // Not chosen, though TsirtBool below is true: the character starts in a top that does not count
  // as a choice.
  outfit.item[kTopCategory] = kNotWorn;
  outfit.DressBool = false;
  outfit.TsirtBool = true;
  outfit.JinsBool = false;
  outfit.Scartbool = true;
  return outfit;
}

OutfitState outfitFromGlobals() {
  OutfitState outfit;
  // Entry 0 is skipped and keeps its default 0, so it cannot make two outfits compare unequal.
  for (int c = 1; c <= kCategoryCount; ++c) outfit.item[static_cast<std::size_t>(c)] = DressupSetItem[c];
  outfit.DressBool = DressBool;
  outfit.TsirtBool = TsirtBool;
  outfit.JinsBool = JinsBool;
  outfit.Scartbool = Scartbool;
  return outfit;
}

void storeOutfitInGlobals(const OutfitState& outfit) {
  for (int c = 1; c <= kCategoryCount; ++c) DressupSetItem[c] = outfit.item[static_cast<std::size_t>(c)];
  DressBool = outfit.DressBool;
  TsirtBool = outfit.TsirtBool;
  JinsBool = outfit.JinsBool;
  Scartbool = outfit.Scartbool;
}

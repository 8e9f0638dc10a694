// The look being dressed, as one value: the item worn per category and the four garment flags.
// The process-wide globals (DressupSetItem and the flags) hold the same thing between screens;
// the functions below copy it in and out so the rules can stay pure.
#pragma once

#include <array>

#include "play/outfit_catalog.h"

struct OutfitState {
  // Index = category (1 to 24; entry 0 unused). kNotWorn for a garment a rule took off.
  std::array<int, kCategoryCount + 1> item{};
  bool DressBool = false;   // the dress (category 1) is worn
  bool TsirtBool = false;   // the top (category 2) is worn
  bool JinsBool = false;    // the jeans (category 3) are worn
  bool Scartbool = false;   // the skirt (category 4) is worn

  [[nodiscard]] bool operator==(const OutfitState&) const = default;
};

// A new play screen: every category at item 0, no dress and no top chosen yet (-1), and the
// character wearing the top and the skirt.
[[nodiscard]] OutfitState newPlayScreenOutfit();

// Reads DressupSetItem entries 1 to 24 and the garment flags.
[[nodiscard]] OutfitState outfitFromGlobals();
// Writes entries 1 to 24 and the flags; the unused entries of DressupSetItem stay as they are.
void storeOutfitInGlobals(const OutfitState& outfit);

// What a built character shows: the picture and the visibility of each category layer. The
// play screen, the results screen's player and its opponent each derive one from their own
// state and hand it to the one character builder.
#pragma once

#include <array>
#include <span>

#include "play/outfit_state.h"

struct CharacterLook {
  // Index = category; entry 0 and the backdrop (12) are not layers and are ignored.
  std::array<int, kCategoryCount + 1> item{};
  std::array<bool, kCategoryCount + 1> shown{};

  [[nodiscard]] bool operator==(const CharacterLook&) const = default;
};

// Every layer at item 0; the dress and the jeans hidden.
[[nodiscard]] CharacterLook newPlayScreenLook();

// The player's finished look on the results screen, drawn from the garment flags: a dress alone;
// or the top with the jeans, else the skirt, else the jeans layer at item 0; or no garment at
// all. A garment that shows while its outfit entry is -1 (a top left on under a dress chosen
// later, then the jeans) shows item 0 rather than a picture that does not exist.
[[nodiscard]] CharacterLook playerResultsLook(const OutfitState& outfit);

// The opponent's look from the drawn outfit (position c - 1 holds category c's item): a dress
// alone, or the top with the jeans or with the skirt; every other category always shown.
[[nodiscard]] CharacterLook opponentLook(std::span<const int, kCategoryCount> oppSetItem,
                                         bool oppUseItem1, bool oppUseItem3);

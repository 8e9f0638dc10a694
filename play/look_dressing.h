// A look as it travels outside the game: the item worn in each category, and how it is dressed
// again. A look is dressed the way a player would dress it on a new play screen, tap by tap
// through the garment rules, so a look that comes back is one the rules could have made.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "play/outfit_state.h"

// Index = category (1 to 24; entry 0 unused); kNotWorn for a garment taken off.
using LookItems = std::array<int, kCategoryCount + 1>;

[[nodiscard]] LookItems lookItemsOf(const OutfitState& outfit);

// One tap on an item: the category and the item put on.
struct LookTap {
  int category = 0;
  int item = 0;
  [[nodiscard]] bool operator==(const LookTap&) const = default;
};

// Whether an item may not be worn yet (still locked for this player).
using ItemLockedTest = std::function<bool(int category, int item)>;

struct LookDressing {
  OutfitState outfit;          // where the taps lead from a new play screen's outfit
  std::vector<LookTap> taps;   // the taps made, in order
  std::vector<LookTap> leftOff;  // the taps skipped because their item is locked
};

// The taps that dress `items` from a new play screen: a dress alone; else a cleared start
// (the dress's starting item, which takes every other garment off) unless both the jeans and
// the skirt are still at their starting items, then the top and one of the jeans or the skirt;
// then every other category. A tap whose item `locked` answers true is left off. Items outside
// their category are not tapped.
[[nodiscard]] LookDressing dressLook(const LookItems& items, const ItemLockedTest& locked = {});

// True when dressing `items` with nothing locked gives exactly `items`: a look the garment
// rules can make.
[[nodiscard]] bool lookMadeByRules(const LookItems& items);

struct LookWorn {
  std::vector<LookTap> leftOff;  // locked items that stay off
};

// Wears `items` on the current look, into the outfit globals: the showing screen (the dress
// listener) is first set back to a new play screen's layers, then told of every tap. Items
// still locked (the lock badges a play screen would build) stay off.
LookWorn wearLook(const LookItems& items);

// A look waiting for the next play screen (a picture or code the game was opened with): the
// play screen wears it once it has registered as the dress listener, and it is gone then.
void keepLookForNextPlayScreen(const LookItems& items);
// Wears the waiting look, if any; what it left off.
std::optional<LookWorn> wearLookKeptForPlayScreen();

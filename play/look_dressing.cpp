#include "play/look_dressing.h"

#include <algorithm>
#include <utility>

#include "play/character_look.h"
#include "play/dress_listener.h"
#include "play/garment_rules.h"
#include "play/item_locks.h"

namespace {

std::optional<LookItems>& keptLook() {
  static std::optional<LookItems> kept;
  return kept;
}

// The taps, and whether the first is the cleared start rather than a dress the look wears.
struct Taps {
  std::vector<LookTap> taps;
  bool clearedStart = false;
};

Taps tapsFor(const LookItems& items) {
  Taps result;
  std::vector<LookTap>& taps = result.taps;
  auto worn = [&](int c) { return isItemOf(c, items[categorySlot(c)]); };
  auto tap = [&](int c) { taps.push_back({c, items[categorySlot(c)]}); };
  if (worn(kDressCategory)) {
    tap(kDressCategory);
  } else {
    // A new play screen wears the starting jeans and skirt together; any garment tapped after
    // that takes one of them off, so the only way to keep both is to touch neither.
    const bool legsUntouched = items[categorySlot(kJeansCategory)] == 0 && items[categorySlot(kSkirtCategory)] == 0;
    if (!legsUntouched) {
      taps.push_back({kDressCategory, 0});
      result.clearedStart = true;
    }
    if (worn(kTopCategory)) tap(kTopCategory);
    if (!legsUntouched) {
      if (worn(kJeansCategory)) tap(kJeansCategory);
      if (worn(kSkirtCategory)) tap(kSkirtCategory);
    }
  }
  for (int c = kSkirtCategory + 1; c <= kCategoryCount; ++c) {
    if (worn(c)) tap(c);
  }
  return result;
}

}  // namespace

LookItems lookItemsOf(const OutfitState& outfit) {
  LookItems items{};
  for (int c = 1; c <= kCategoryCount; ++c) items[categorySlot(c)] = outfit.item[categorySlot(c)];
  return items;
}

LookDressing dressLook(const LookItems& items, const ItemLockedTest& locked) {
  LookDressing d{newPlayScreenOutfit(), {}, {}};
  const Taps planned = tapsFor(items);
  for (const LookTap& t : planned.taps) {
    if (locked && locked(t.category, t.item)) {
      d.leftOff.push_back(t);
    } else {
      d.taps.push_back(t);
    }
  }
  // The cleared start is there for the garments after it; with all of them locked it would
  // only leave the dress's starting item on, so the new play screen's garments stay instead.
  auto garmentAfterClear = [](const LookTap& t) {
    return t.category >= kTopCategory && t.category <= kSkirtCategory;
  };
  if (planned.clearedStart && std::none_of(d.taps.begin() + 1, d.taps.end(), garmentAfterClear)) {
    d.taps.erase(d.taps.begin());
  }
  for (const LookTap& t : d.taps) d.outfit = wearItem(d.outfit, t.category, t.item).outfit;
  return d;
}

bool lookMadeByRules(const LookItems& items) {
  return lookItemsOf(dressLook(items).outfit) == items;
}

LookWorn wearLook(const LookItems& items) {
  const LookDressing d = dressLook(items, itemLockedAtBuild);
  // The showing screen goes back to a new play screen's layers, category by category, then
  // follows the taps as it would follow a player's.
  const OutfitState fresh = newPlayScreenOutfit();
  const CharacterLook freshLook = newPlayScreenLook();
  storeOutfitInGlobals(fresh);
  for (int c = 1; c <= kCategoryCount; ++c) {
    notifyDressListener(c, 0, WearResult{fresh, {{c, freshLook.shown[categorySlot(c)], 0}}});
  }
  OutfitState outfit = fresh;
  for (const LookTap& t : d.taps) {
    const WearResult r = wearItem(outfit, t.category, t.item);
    outfit = r.outfit;
    storeOutfitInGlobals(outfit);
    notifyDressListener(t.category, t.item, r);
  }
  return {d.leftOff};
}

void keepLookForNextPlayScreen(const LookItems& items) { keptLook() = items; }

std::optional<LookWorn> wearLookKeptForPlayScreen() {
  const std::optional<LookItems> kept = std::exchange(keptLook(), std::nullopt);
  if (!kept) return std::nullopt;
  return wearLook(*kept);
}

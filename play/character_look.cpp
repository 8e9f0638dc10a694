/*
 * Turns outfit state into one picture and one visibility per category. Each look starts from
 * allShown(), so the functions write only what differs from that; for the garments, categories 1
 * to 4, flags decide what shows.
 */
#include "play/character_look.h"

namespace {

CharacterLook allShown() {
  CharacterLook look;
  look.item.fill(0);
  look.shown.fill(true);
  return look;
}

int pictureOf(const OutfitState& outfit, int category) {
  const int item = outfit.item[categorySlot(category)];
  return isItemOf(category, item) ? item : 0;
}

}  // namespace

CharacterLook newPlayScreenLook() {
  CharacterLook look = allShown();
  for (const CategoryInfo& info : categoryTable()) look.shown[categorySlot(info.category)] = info.shownOnNewPlayScreen;
  return look;
}

CharacterLook playerResultsLook(const OutfitState& outfit) {
  CharacterLook look = allShown();
  for (int c = 1; c <= kCategoryCount; ++c) look.item[categorySlot(c)] = pictureOf(outfit, c);
  // Overwrites the garments just copied: all four start hidden at item 1, and the flags below
  // bring back the worn ones with their own pictures.
  for (int c = kDressCategory; c <= kSkirtCategory; ++c) {
    look.item[categorySlot(c)] = 1;
    look.shown[categorySlot(c)] = false;
  }
  auto wear = [&](int c, int item) {
    look.item[categorySlot(c)] = item;
    look.shown[categorySlot(c)] = true;
  };
  if (outfit.DressBool) {
    wear(kDressCategory, pictureOf(outfit, kDressCategory));
  } else if (outfit.TsirtBool) {
    wear(kTopCategory, pictureOf(outfit, kTopCategory));
    if (outfit.JinsBool) {
      wear(kJeansCategory, pictureOf(outfit, kJeansCategory));
    } else if (outfit.Scartbool) {
      wear(kSkirtCategory, pictureOf(outfit, kSkirtCategory));
    } else {
      wear(kJeansCategory, 0);
    }
  }
  return look;
}

CharacterLook opponentLook(std::span<const int, kCategoryCount> oppSetItem, bool oppUseItem1,
                           bool oppUseItem3) {
  CharacterLook look = allShown();
  // Items are copied unchecked; shownItem in the builder turns one out of range into 0.
  for (int c = 1; c <= kCategoryCount; ++c) look.item[categorySlot(c)] = oppSetItem[categorySlot(c - 1)];
  // oppUseItem1 wins: when it is true, the top, jeans and skirt are hidden whatever oppUseItem3
  // says.
  look.shown[categorySlot(kDressCategory)] = oppUseItem1;
  look.shown[categorySlot(kTopCategory)] = !oppUseItem1;
  look.shown[categorySlot(kJeansCategory)] = !oppUseItem1 && oppUseItem3;
  look.shown[categorySlot(kSkirtCategory)] = !oppUseItem1 && !oppUseItem3;
  return look;
}

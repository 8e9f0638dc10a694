// The outfit catalogue: the 24 categories of a look, where each one sits on the character, how
// many items it offers and the file names of its pictures. One table serves the play screen,
// the results screen, the opponent and every preview.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "engine/geometry.h"

inline constexpr int kCategoryCount = 24;
// Categories with a fixed role; every other category is known only by its number.
inline constexpr int kDressCategory = 1;
inline constexpr int kTopCategory = 2;
inline constexpr int kJeansCategory = 3;
inline constexpr int kSkirtCategory = 4;
inline constexpr int kBackdropCategory = 12;
// An outfit entry for a garment taken off by a garment rule.
inline constexpr int kNotWorn = -1;

// The two tabs of the play screen's tab panel, by the number the screen stores in currentTab.
enum class OutfitTab { DressUp = 1, MakeUp = 2 };

// What a category's layer is attached to. The backdrop is not a character layer: it is the
// screen's own background image.
enum class LayerParent { Body, Face, Background };

struct CategoryInfo {
  int category = 0;
  OutfitTab tab = OutfitTab::DressUp;
  int thumbnail = 0;   // 1 to 12 inside the tab
  int itemCount = 0;   // CategoryItemCount: the category offers items 0 to itemCount
  LayerParent parent = LayerParent::Body;
  int zOrder = 1;      // local z in the parent; -1 draws behind the parent's own image
  engine::Vec2 position;      // in the parent image's coordinates (origin lower-left), scale 1
  bool shownOnNewPlayScreen = true;
};

// Items per category, category c at position c - 1 (the `CategoryItemCount` of both screens).
inline constexpr std::array<int, kCategoryCount> kCategoryItemCount = {
    24, 22, 19, 15, 14, 13, 24, 17, 20, 21, 18, 12, 15, 11, 11, 12, 18, 14, 12, 15, 15, 16, 16, 20};

// Where a category sits in a look's per-category arrays (index = category, entry 0 unused).
[[nodiscard]] constexpr std::size_t categorySlot(int category) {
  return static_cast<std::size_t>(category);
}
[[nodiscard]] constexpr bool isCategory(int category) {
  return category >= 1 && category <= kCategoryCount;
}
// Items 0 to CategoryItemCount of a category; false for anything else, or a non-category.
[[nodiscard]] constexpr bool isItemOf(int category, int item) {
  return isCategory(category) && item >= 0 && item <= kCategoryItemCount[category - 1];
}
// 0 for a number that is not a category.
[[nodiscard]] constexpr int categoryItemCount(int category) {
  return isCategory(category) ? kCategoryItemCount[category - 1] : 0;
}

// The table row of a category; `category` must satisfy isCategory.
[[nodiscard]] const CategoryInfo& categoryInfo(int category);
[[nodiscard]] std::span<const CategoryInfo, kCategoryCount> categoryTable();
// The category behind thumbnail 1 to 12 of a tab; 0 for a thumbnail out of range.
[[nodiscard]] int categoryForThumbnail(OutfitTab tab, int thumbnail);
// Copies the item counts into a screen's own `CategoryItemCount` field.
void fillCategoryItemCount(std::span<int, kCategoryCount> counts);

// Picture names. Item 0 is each category's starting item and has a picture of its own, except
// on the item strip, where every category shows the same starting-item icon, and for the
// backdrop, whose item 0 is the same picture as item 1.
[[nodiscard]] std::string dressupItemImage(int category, int item);  // "DressupItem_%d_%d.png"
[[nodiscard]] std::string itemStripIcon(int category, int item);     // "PlayAreaSubThumb_%d_%d.png"
[[nodiscard]] std::string backdropImage(int item);                   // "PlayAreaBg_%d.png"
// The picture a category shows for an item: the backdrop's for category 12, else the layer's.
[[nodiscard]] std::string categoryImage(int category, int item);

inline constexpr const char* kStartingItemIcon = "PlayAreaSubPenalThumb_0_0.png";

// The character's own images, drawn under and between the category layers.
inline constexpr const char* kBodyImage = "PlayAreaCharcter.png";
inline constexpr const char* kHandImage = "PlayAreaCharcterHand.png";
inline constexpr const char* kFingerImage = "PlayAreaCharcterFinger.png";
inline constexpr const char* kFaceImage = "PlayAreaCharcterFace.png";
inline constexpr const char* kEyeBackImage = "PlayAreaCharcterEyeBackPart.png";
// The face in the body's coordinates and the eye-back part in the face's.
inline constexpr engine::Vec2 kFacePosition{523.f, 2350.f};
inline constexpr engine::Vec2 kEyeBackPosition{173.f, 196.f};

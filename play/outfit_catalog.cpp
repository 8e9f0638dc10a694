/*
 * Keeps the constant table of categories and makes picture names from category and item numbers.
 * Each row gives only what differs by hand (parent, depth, position, first visibility), while tab,
 * thumbnail and item count are worked out from the category number. Lookups go by position in the
 * table, so the rows must stay in category order.
 */
#include "play/outfit_catalog.h"

#include <cstdio>
#include <string_view>

namespace {

using engine::Vec2;

// Category 12 is thumbnail 12 of the dress-up tab, and category 13 is thumbnail 1 of the make-up
// tab.
constexpr CategoryInfo row(int c, LayerParent parent, int z, Vec2 position, bool shown = true) {
  const bool dressUp = c <= 12;
  return CategoryInfo{c,
                      dressUp ? OutfitTab::DressUp : OutfitTab::MakeUp,
                      dressUp ? c : c - 12,
                      kCategoryItemCount[static_cast<std::size_t>(c - 1)],
                      parent,
                      z,
                      position,
                      shown};
}

constexpr LayerParent kBody = LayerParent::Body;
constexpr LayerParent kFace = LayerParent::Face;

// The dress and the jeans start hidden: a new look wears the top and the skirt.
constexpr std::array<CategoryInfo, kCategoryCount> kTable = {
    row(1, kBody, 1, {564, 1421}, false),
    row(2, kBody, 1, {584, 1695}),
    row(3, kBody, 1, {487, 868}, false),
    row(4, kBody, 1, {526, 986}),
    row(5, kBody, 1, {579, 1578}),
    row(6, kBody, 1, {270, 1066}),
    row(7, kBody, 1, {637, 1552}),
    row(8, kBody, 1, {392, 343}),
    row(9, kBody, 1, {229, 1261}),
    row(10, kBody, 1, {523, 2342}),
    row(11, kBody, 1, {529, 1900}),
    row(12, LayerParent::Background, 0, {0, 0}),
    row(13, kBody, 1, {515, 2177}),
    row(14, kFace, -1, {169, 195}),
    row(15, kFace, 1, {170, 100}),
    row(16, kFace, 1, {171, 201}),
    row(17, kFace, 1, {171, 201}),
    row(18, kFace, 1, {167, 242}),
    row(19, kFace, 1, {168, 69}),
    row(20, kBody, 1, {518, 1939}),
    row(21, kBody, 1, {520, 2202}),
    row(22, kFace, 1, {173, 138}),
    row(23, kBody, 1, {509, 2509}),
    row(24, kBody, 1, {520, 2104}),
};

// A picture's name from a pattern with two "%d" (and no other '%'), the numbers put in by hand:
// a play screen names about 700 item pictures as it is built, and a formatted print of each
// was a tenth of its build.
std::string format2(std::string_view pattern, int a, int b) {
  std::string name;
  // The numbers replace four pattern characters, so the 8 extra leave room for 12 characters of
  // digits.
  name.reserve(pattern.size() + 8);
  const int numbers[] = {a, b};
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The bound on i protects the look at the next character, and the bound on next protects
    // numbers: a third "%d" would be copied as it stands. With 5 and 12, "DressupItem_%d_%d.png"
    // gives DressupItem_5_12.png.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && next < 2) {
      name += std::to_string(numbers[next++]);
      ++i;
    } else {
      name += pattern[i];
    }
  }
  return name;
}

}  // namespace

const CategoryInfo& categoryInfo(int category) {
  return kTable[static_cast<std::size_t>(category - 1)];
}

std::span<const CategoryInfo, kCategoryCount> categoryTable() { return kTable; }

// Undoes the numbering in row: make-up thumbnail 1 gives 13.
int categoryForThumbnail(OutfitTab tab, int thumbnail) {
  if (thumbnail < 1 || thumbnail > 12) return 0;
  return tab == OutfitTab::DressUp ? thumbnail : thumbnail + 12;
}

void fillCategoryItemCount(std::span<int, kCategoryCount> counts) {
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = kCategoryItemCount[i];
}

std::string dressupItemImage(int category, int item) {
  return format2("DressupItem_%d_%d.png", category, item);
}

std::string itemStripIcon(int category, int item) {
  if (item == 0) return kStartingItemIcon;
  return format2("PlayAreaSubThumb_%d_%d.png", category, item);
}

std::string backdropImage(int item) {
  // The longest name, with an 11-character number, takes 27 bytes including the final zero.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "PlayAreaBg_%d.png", item == 0 ? 1 : item);
  return buffer;
}

// The backdrop needs its own branch because its file names carry no category number.
std::string categoryImage(int category, int item) {
  return category == kBackdropCategory ? backdropImage(item) : dressupItemImage(category, item);
}

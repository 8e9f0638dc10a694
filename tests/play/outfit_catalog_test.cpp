/*
 * Checks the outfit catalogue's lookups directly, with no screen running: which items a category
 * offers, which category a tab's thumbnail opens, how pictures are named and how many items each
 * category counts. Most tests loop over a table of cases with non-fatal expectations, so one
 * failing row does not hide the rows after it.
 */
#include "play/outfit_catalog.h"

#include <gtest/gtest.h>

namespace {

TEST(OutfitCatalog, ItemRangeRunsFromZeroToTheCategoryCount) {
  struct Case {
    int category, item;
    bool valid;
  };
  const Case cases[] = {
      {14, 0, true},  {14, 11, true}, {14, 12, false},  // 11 items offer 0 to 11
      {15, 11, true}, {15, 12, false},
      {1, 24, true},  {1, 25, false}, {7, 24, true},
      {12, 12, true}, {12, 13, false},
      {3, -1, false},                                  // "taken off" is no item
      {0, 0, false},  {25, 0, false}, {-1, 1, false},  // not categories
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isItemOf(c.category, c.item), c.valid) << c.category << "/" << c.item;
  }
}

TEST(OutfitCatalog, ThumbnailsMapToCategoriesPerTab) {
  EXPECT_EQ(categoryForThumbnail(OutfitTab::DressUp, 1), 1);
  EXPECT_EQ(categoryForThumbnail(OutfitTab::DressUp, 12), 12);
  EXPECT_EQ(categoryForThumbnail(OutfitTab::MakeUp, 1), 13);
  EXPECT_EQ(categoryForThumbnail(OutfitTab::MakeUp, 12), 24);
  // Numbers outside 1 to 12 give 0, which isItemOf rejects as a category.
  EXPECT_EQ(categoryForThumbnail(OutfitTab::MakeUp, 0), 0);
  EXPECT_EQ(categoryForThumbnail(OutfitTab::DressUp, 13), 0);
  // A round trip: each table row's own tab and thumbnail must lead back to its category, so the
  // table and the mapping cannot drift apart.
  for (const CategoryInfo& info : categoryTable()) {
    EXPECT_EQ(categoryForThumbnail(info.tab, info.thumbnail), info.category);
  }
}

TEST(OutfitCatalog, PictureNames) {
  struct Case {
    std::string actual, expected;
  };
  const Case cases[] = {
      {dressupItemImage(8, 0), "DressupItem_8_0.png"},
      {dressupItemImage(24, 20), "DressupItem_24_20.png"},
      {itemStripIcon(8, 0), "PlayAreaSubPenalThumb_0_0.png"},  // every category's item 0
      {itemStripIcon(20, 0), "PlayAreaSubPenalThumb_0_0.png"},
      {itemStripIcon(3, 7), "PlayAreaSubThumb_3_7.png"},
      {backdropImage(0), "PlayAreaBg_1.png"},  // item 0 is item 1's picture
      {backdropImage(1), "PlayAreaBg_1.png"},
      {backdropImage(12), "PlayAreaBg_12.png"},
      {categoryImage(12, 0), "PlayAreaBg_1.png"},
      {categoryImage(12, 5), "PlayAreaBg_5.png"},
      {categoryImage(5, 3), "DressupItem_5_3.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(OutfitCatalog, FillsAScreensItemCounts) {
  // The array is zero-based while categories start at 1: counts[11] belongs to category 12, whose
  // items run to 12.
  int counts[kCategoryCount] = {};
  fillCategoryItemCount(counts);
  EXPECT_EQ(counts[0], 24);
  EXPECT_EQ(counts[11], 12);
  EXPECT_EQ(counts[13], 11);
  EXPECT_EQ(counts[23], 20);
}

}  // namespace

/*
 * Drives dressItem, which range-checks a tap, applies the garment rules to the outfit in the
 * globals and then tells the registered listener. Globals and listener outlive a test, so the
 * fixture resets the outfit before each one and removes the listener afterwards, before a lambda
 * that captured a test's locals could be called again.
 */
#include "script/dress_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/game_globals.h"
#include "play/dress_listener.h"
#include "play/outfit_state.h"

namespace {

class DressCommand : public testing::Test {
 protected:
  void SetUp() override { storeOutfitInGlobals(newPlayScreenOutfit()); }
  void TearDown() override { setDressListener({}); }
};

TEST_F(DressCommand, OutOfRangeChangesNothing) {
  const OutfitState before = outfitFromGlobals();
  int calls = 0;
  setDressListener([&](int, int, const WearResult&) { ++calls; });
  // Categories run from 1 to 24, and the last item depends on the category: 24 for the dress, 11
  // for category 14. An item of -1 is refused too, although outfit entries use it for "not worn".
  const std::pair<int, int> bad[] = {{0, 1}, {25, 1}, {-3, 0}, {1, 25}, {14, 12}, {12, 13}, {5, -1}};
  for (auto [c, i] : bad) EXPECT_FALSE(dressItem(c, i)) << c << "/" << i;
  EXPECT_EQ(outfitFromGlobals(), before);
  EXPECT_EQ(calls, 0);
}

TEST_F(DressCommand, WearsThroughTheGarmentRulesIntoTheGlobals) {
  ASSERT_TRUE(dressItem(3, 4));
  ASSERT_TRUE(dressItem(1, 24));
  EXPECT_TRUE(DressBool);
  EXPECT_FALSE(TsirtBool || JinsBool || Scartbool);
  EXPECT_EQ(DressupSetItem[1], 24);
  // Taken off is -1, not 0, because 0 is an item that can be worn, as the next tap does.
  EXPECT_EQ(DressupSetItem[3], -1);
  ASSERT_TRUE(dressItem(12, 0));
  EXPECT_EQ(DressupSetItem[12], 0);
}

TEST_F(DressCommand, LeavesUnusedOutfitEntriesAlone) {
  // Entries 0 and 30 belong to no category; the marker values show that storing an outfit does not
  // write over them.
  DressupSetItem[0] = 77;
  DressupSetItem[30] = 88;
  ASSERT_TRUE(dressItem(5, 1));
  EXPECT_EQ(DressupSetItem[0], 77);
  EXPECT_EQ(DressupSetItem[30], 88);
}

TEST_F(DressCommand, TellsTheShowingScreenWhatChanged) {
  std::vector<LayerChange> seen;
  int category = 0, item = 0;
  setDressListener([&](int c, int i, const WearResult& r) {
    category = c;
    item = i;
    seen = r.layers;
    EXPECT_EQ(outfitFromGlobals(), r.outfit);  // the globals are already written
  });
  ASSERT_TRUE(dressItem(4, 3));
  EXPECT_EQ(category, 4);
  EXPECT_EQ(item, 3);
  // The order counts in this comparison. Only the skirt carries a picture; the top is shown again
  // with the one it already had.
  EXPECT_EQ(seen, (std::vector<LayerChange>{{1, false}, {3, false}, {2, true}, {4, true, 3}}));
}

}  // namespace

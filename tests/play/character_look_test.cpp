/*
 * Checks how the two kinds of look are derived: the player's from an outfit's flags and entries,
 * the opponent's from a plain item list and two choices. Player outfits are made by running taps
 * through wearItem, so the flags and entries are combinations the rules really produce, apart from
 * one case whose flags are cleared by hand.
 */
#include "play/character_look.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "play/garment_rules.h"

namespace {

// Both arrays start at 0 for category 1: dress, top, jeans, skirt. The look itself is indexed by
// category, hence the c - 1 in the comparison.
struct GarmentView {
  std::array<bool, 4> shown;
  std::array<int, 4> items;  // only compared where shown
};

void expectGarments(const CharacterLook& look, const GarmentView& v) {
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE("garment " + std::to_string(c));
    EXPECT_EQ(look.shown[c], v.shown[c - 1]);
    if (v.shown[c - 1]) {
      EXPECT_EQ(look.item[c], v.items[c - 1]);
    }
  }
}

// Feeds each outfit into the next step, so order matters: {1, 9} then {2, 4} ends in the top, the
// reverse in the dress.
OutfitState dressedBy(std::initializer_list<std::pair<int, int>> steps) {
  OutfitState o = newPlayScreenOutfit();
  for (auto [c, i] : steps) o = wearItem(o, c, i).outfit;
  return o;
}

TEST(PlayerResultsLook, DrawsTheGarmentsTheFlagsSay) {
  struct Case {
    const char* name;
    OutfitState outfit;
    GarmentView view;
  };
  OutfitState none = newPlayScreenOutfit();
  // The skirt flag stays set from the new play screen, yet the case expects no garment: jeans or
  // skirt show only along with the top.
  none.DressBool = none.TsirtBool = false;
  const Case cases[] = {
      {"dress", dressedBy({{1, 9}}), {{true, false, false, false}, {9, 0, 0, 0}}},
      {"top and jeans", dressedBy({{2, 4}, {3, 6}}), {{false, true, true, false}, {0, 4, 6, 0}}},
      {"top and skirt", dressedBy({{2, 4}, {4, 2}}), {{false, true, false, true}, {0, 4, 0, 2}}},
      // A top over a dress wears neither jeans nor skirt: the jeans layer at item 0.
      {"top over dress", dressedBy({{1, 9}, {2, 4}}), {{false, true, true, false}, {0, 4, 0, 0}}},
      // The top came off under the dress (-1) and the jeans brought its layer back.
      {"jeans after dress", dressedBy({{2, 4}, {1, 9}, {3, 6}}),
       {{false, true, true, false}, {0, 0, 6, 0}}},
      {"no garment flag", none, {{false, false, false, false}, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectGarments(playerResultsLook(c.outfit), c.view);
  }
}

TEST(PlayerResultsLook, OtherCategoriesShowTheirItems) {
  const CharacterLook look = playerResultsLook(dressedBy({{1, 2}, {5, 3}, {24, 20}}));
  EXPECT_EQ(look.item[5], 3);
  EXPECT_EQ(look.item[24], 20);
  // Category 13 was never tapped, so it keeps its starting item and stays visible.
  EXPECT_EQ(look.item[13], 0);
  EXPECT_TRUE(look.shown[13]);
}

TEST(OpponentLook, DressOrTopWithJeansOrSkirt) {
  std::array<int, kCategoryCount> items{};
  // The input starts at 0 for category 1 while the look is indexed by category. Neighbouring
  // values differ, so a shift by one shows: category 7 sits in items[6] as 7 % 5 = 2.
  for (int c = 1; c <= kCategoryCount; ++c) items[c - 1] = c % 5;
  struct Case {
    bool useItem1, useItem3;
    std::array<bool, 4> shown;
  };
  const Case cases[] = {
      {true, false, {true, false, false, false}},
      {true, true, {true, false, false, false}},  // a dress hides the rest whatever else
      {false, true, {false, true, true, false}},
      {false, false, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    const CharacterLook look = opponentLook(items, c.useItem1, c.useItem3);
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(look.shown[g], c.shown[g - 1]) << c.useItem1 << c.useItem3 << g;
    EXPECT_EQ(look.item[7], 2);
    EXPECT_TRUE(look.shown[7]);
  }
}

}  // namespace

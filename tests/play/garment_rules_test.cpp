/*
 * Runs sequences of taps through wearItem and follows two results side by side: the outfit, which
 * each step hands to the next, and a small model of the screen's garment layers, to which each
 * step's changes are applied. The two can differ on purpose, since a layer may be visible while
 * its entry says nothing is worn. After each sequence the tests compare flags, entries, visible
 * layers and pictures, and check that visibility derived from the flags matches the layers.
 */
#include "play/garment_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "play/character_look.h"

namespace {

// The four garment layers as the play screen holds them: shown or not, and the item whose
// picture each shows. Applying a WearResult's changes to it is what the screen does.
struct GarmentLayers {
  // Five slots so that categories 1 to 4 index directly; slot 0 stays unused.
  std::array<bool, 5> shown{};
  std::array<int, 5> picture{};
};

GarmentLayers newScreenLayers() {
  // Taken from the look, not the outfit: a new outfit has -1 as its top entry, while the screen
  // shows the top with picture 0.
  const CharacterLook look = newPlayScreenLook();
  GarmentLayers layers;
  for (int c = 1; c <= 4; ++c) {
    layers.shown[c] = look.shown[c];
    layers.picture[c] = look.item[c];
  }
  return layers;
}

void apply(GarmentLayers& layers, const std::vector<LayerChange>& changes) {
  for (const LayerChange& ch : changes) {
    // Other categories may appear among the changes, and their numbers would index past the
    // arrays.
    if (ch.category < 1 || ch.category > 4) continue;
    layers.shown[ch.category] = ch.visible;
    // A change without a picture leaves the old one in place, hidden or not. Top 6, dress 5, jeans
    // 2: the dress hides the top but its picture stays 6, so when the jeans bring the layer back
    // it shows 6 again.
    if (ch.item != LayerChange::kKeepImage) layers.picture[ch.category] = ch.item;
  }
}

struct Step {
  int category, item;
};

struct GarmentSequence {
  std::string name;
  std::vector<Step> steps;
  // Expected after the steps: flags dress, top, jeans, skirt; entries 1 to 4; garment layers
  // shown 1 to 4 and the pictures they hold.
  std::array<bool, 4> flags;
  // An entry can be -1 while its layer is visible. After jeans 4, dress 5, top 3, the jeans flag
  // is false and entry 3 is -1, yet the jeans layer is shown with picture 4.
  std::array<int, 4> entries;
  std::array<bool, 4> shown;
  std::array<int, 4> pictures;

  // Makes GoogleTest print the sequence's name in its messages in place of the raw bytes of the
  // struct.
  friend void PrintTo(const GarmentSequence& c, std::ostream* os) { *os << c.name; }
};

class GarmentSequences : public testing::TestWithParam<GarmentSequence> {};

TEST_P(GarmentSequences, FlagsEntriesAndLayersAgree) {
  const GarmentSequence& c = GetParam();
  OutfitState outfit = newPlayScreenOutfit();
  GarmentLayers layers = newScreenLayers();
  // Outfit and layers both carry over from step to step, because a later tap depends on what
  // earlier ones took off and which pictures they left. With no steps, the starting state itself
  // is checked.
  for (const Step& s : c.steps) {
    const WearResult r = wearItem(outfit, s.category, s.item);
    apply(layers, r.layers);
    outfit = r.outfit;
  }
  EXPECT_EQ(outfit.DressBool, c.flags[0]);
  EXPECT_EQ(outfit.TsirtBool, c.flags[1]);
  EXPECT_EQ(outfit.JinsBool, c.flags[2]);
  EXPECT_EQ(outfit.Scartbool, c.flags[3]);
  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE("garment " + std::to_string(g));
    EXPECT_EQ(outfit.item[g], c.entries[g - 1]);
    EXPECT_EQ(layers.shown[g], c.shown[g - 1]);
    // The screen's layers and the visibility the model derives from the flags never part.
    EXPECT_EQ(garmentLayerShown(outfit, g), layers.shown[g]);
    if (layers.shown[g]) {
      EXPECT_EQ(layers.picture[g], c.pictures[g - 1]);
    }
  }
}

// Pictures of hidden layers are not compared (0 there is a placeholder).
INSTANTIATE_TEST_SUITE_P(
    Outfit, GarmentSequences,
    testing::Values(
        GarmentSequence{"NewScreenWearsTopAndSkirt", {},
             {false, true, false, true}, {-1, -1, 0, 0}, {false, true, false, true}, {0, 0, 0, 0}},
        GarmentSequence{"TopThenDressThenJeansBringsTheOldTopBack", {{2, 6}, {1, 5}, {3, 2}},
             {false, true, true, false}, {-1, -1, 2, -1}, {false, true, true, false}, {0, 6, 2, 0}},
        GarmentSequence{"DressThenTopShowsJeansLayerWithoutWearingIt", {{3, 4}, {1, 5}, {2, 3}},
             {false, true, false, false}, {-1, 3, -1, -1}, {false, true, true, false}, {0, 3, 4, 0}},
        GarmentSequence{"SkirtOverJeans", {{3, 4}, {4, 6}},
             {false, true, false, true}, {-1, -1, -1, 6}, {false, true, false, true}, {0, 0, 0, 6}},
        GarmentSequence{"JeansOverSkirt", {{4, 6}, {3, 1}},
             {false, true, true, false}, {-1, -1, 1, -1}, {false, true, true, false}, {0, 0, 1, 0}},
        GarmentSequence{"TopWithoutDressLeavesLegsAlone", {{3, 4}, {2, 7}},
             {false, true, true, false}, {-1, 7, 4, -1}, {false, true, true, false}, {0, 7, 4, 0}},
        GarmentSequence{"DressItemZeroStillTakesEverythingElseOff", {{1, 0}},
             {true, false, false, false}, {0, -1, -1, -1}, {true, false, false, false}, {0, 0, 0, 0}},
        GarmentSequence{"TopItemZeroOnNewScreen", {{2, 0}},
             {false, true, false, true}, {-1, 0, 0, 0}, {false, true, false, true}, {0, 0, 0, 0}},
        GarmentSequence{"DressAgainOverDress", {{1, 3}, {1, 4}},
             {true, false, false, false}, {4, -1, -1, -1}, {true, false, false, false}, {4, 0, 0, 0}}),
    [](const testing::TestParamInfo<GarmentSequence>& p) { return p.param.name; });

TEST(GarmentRules, DressThenTopChangesExactlyTheseLayers) {
  const OutfitState dressed = wearItem(newPlayScreenOutfit(), 1, 5).outfit;
  const WearResult top = wearItem(dressed, 2, 3);
  const std::vector<LayerChange> expected = {
      {1, false}, {4, false}, {3, true}, {2, true, 3}};
  // Compares order and pictures as well. Jeans are shown and the skirt hidden although neither is
  // worn, and the jeans keep their picture.
  EXPECT_EQ(top.layers, expected);
}

TEST(GarmentRules, OtherCategoriesOnlyChangeThemselves) {
  const OutfitState start = wearItem(newPlayScreenOutfit(), 1, 5).outfit;
  // The start wears a dress, so a category that wrongly ran the garment rules would disturb its
  // flags or entries. Item 2 is within range for all four categories.
  for (int c : {5, 12, 14, 24}) {
    const WearResult r = wearItem(start, c, 2);
    // Copying the whole outfit and altering one entry makes the comparison cover every other entry
    // and flag.
    OutfitState expected = start;
    expected.item[c] = 2;
    EXPECT_EQ(r.outfit, expected) << c;
    EXPECT_EQ(r.layers, (std::vector<LayerChange>{{c, true, 2}})) << c;
  }
}

}  // namespace

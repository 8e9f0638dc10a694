// The generated images decode, have the sizes their layouts need, and fit where the screens put
// them: each layer inside the body (or the face), shoes low and head wear high, icons inside
// their frames and strips, buttons inside the bars and panels that hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "test_content_manifest.h"

namespace content_test {
namespace {

struct Size2 {
  double w = 0, h = 0;
};

Size2 sizeOf(const std::string& file) {
  const auto png = readPng(kAssets / file);
  if (!png) return {};
  return {static_cast<double>(png->w), static_cast<double>(png->h)};
}

// Child of size c centred at (x, y) in a parent of size p, scaled by k: its rectangle inside
// the parent's (with `slack` units of overhang allowed).
::testing::AssertionResult inside(const std::string& child, double x, double y, double k,
                                  const std::string& parent, double slack = 0) {
  const Size2 c = sizeOf(child), p = sizeOf(parent);
  if (c.w == 0 || p.w == 0) return ::testing::AssertionFailure() << child << " or " << parent << " unreadable";
  const double x0 = x - c.w * k / 2, x1 = x + c.w * k / 2, y0 = y - c.h * k / 2, y1 = y + c.h * k / 2;
  if (x0 >= -slack && y0 >= -slack && x1 <= p.w + slack && y1 <= p.h + slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << child << " at (" << x << ", " << y << ") spans x " << x0 << ".." << x1
                                       << ", y " << y0 << ".." << y1 << " outside " << parent << " ("
                                       << p.w << " x " << p.h << ")";
}

TEST(ContentImages, EveryImageDecodesAtItsManifestSize) {
  for (const auto& img : contentData().images) {
    const auto png = readPng(kAssets / img.file);
    ASSERT_TRUE(png.has_value()) << img.file << " does not decode";
    EXPECT_EQ(png->w, img.w) << img.file;
    EXPECT_EQ(png->h, img.h) << img.file;
  }
}

TEST(ContentImages, CharacterPartsHaveTheLayoutSizes) {
  const json& body = contentData().layout.at("body");
  struct Row {
    const char* file;
    std::array<int, 2> size;
  };
  const Row rows[] = {
      {"PlayAreaCharcter.png", pair(body.at("size"))},
      {"PlayAreaCharcterFace.png", pair(body.at("face").at("size"))},
      {"PlayAreaCharcterHand.png", pair(body.at("hand").at("size"))},
      {"PlayAreaCharcterFinger.png", pair(body.at("finger").at("size"))},
      {"PlayAreaCharcterEyeBackPart.png", pair(body.at("eyeBack").at("size"))},
  };
  for (const auto& r : rows) {
    const Size2 s = sizeOf(r.file);
    EXPECT_EQ(s.w, r.size[0]) << r.file;
    EXPECT_EQ(s.h, r.size[1]) << r.file;
  }
  // The whole figure at the play screen's zoom 0.3433 round y 528 stays on the 1136-high screen.
  const Size2 b = sizeOf("PlayAreaCharcter.png");
  EXPECT_GE(528 - b.h * 0.3433 / 2, 0);
  EXPECT_LE(528 + b.h * 0.3433 / 2, 1136);
}

TEST(ContentImages, FaceAndEveryLayerSitInsideTheirParent) {
  const json& layout = contentData().layout;
  const json& body = layout.at("body");
  EXPECT_TRUE(inside("PlayAreaCharcterFace.png", body["face"]["position"][0], body["face"]["position"][1], 1,
                     "PlayAreaCharcter.png"));
  EXPECT_TRUE(inside("PlayAreaCharcterEyeBackPart.png", body["eyeBack"]["position"][0],
                     body["eyeBack"]["position"][1], 1, "PlayAreaCharcterFace.png"));
  const double bw = body["size"][0], bh = body["size"][1];
  EXPECT_TRUE(inside("PlayAreaCharcterHand.png", bw / 2, bh / 2, 1, "PlayAreaCharcter.png"));
  for (const json& c : layout.at("categories")) {
    if (c.at("parent") == "screen") continue;
    const int id = c.at("id");
    const std::string parent = c.at("parent") == "face" ? "PlayAreaCharcterFace.png" : "PlayAreaCharcter.png";
    // Item 1 stands for its category: all items of a category share the layer's size.
    EXPECT_TRUE(inside(fill("DressupItem_%d_%d.png", {id, 1}), c["position"][0], c["position"][1], 1, parent))
        << "category " << id;
  }
}

// The leftmost visible column (alpha above 32) of a picture, or its width when it shows nothing.
int leftmostColumn(const Png& p) {
  // Row by row, each row read only left of the leftmost found so far.
  int leftmost = p.w;
  const std::uint8_t* row = p.rgba.data();
  for (int y = 0; y < p.h; ++y, row += static_cast<std::ptrdiff_t>(p.w) * 4) {
    for (int x = 0; x < leftmost; ++x) {
      if (row[x * 4 + 3] > 32) {
        leftmost = x;
        break;
      }
    }
  }
  return leftmost;
}

// The results screen shows the rival mirrored at x 580 at scale 0.27, her left side towards the
// screen's right edge 60 units away: whatever she wears, nothing of her may lie left of
// x 542 - 60 / 0.27 of her body (542 its middle), half a unit of slack allowed.
TEST(ContentImages, WhateverTheRivalWearsStaysOnTheResultsScreen) {
  const json& layout = contentData().layout;
  const double bw = layout["body"]["size"][0];
  const double limit = bw / 2 - (60 + 0.5) / 0.27;
  auto check = [&](const std::string& file, double left) {
    const auto png = readPng(kAssets / file);
    ASSERT_TRUE(png.has_value()) << file;
    const double x = left + leftmostColumn(*png);
    EXPECT_GE(x, limit) << file << " reaches x " << x << " of the body";
  };
  for (const char* part : {"PlayAreaCharcter.png", "PlayAreaCharcterHand.png", "PlayAreaCharcterFinger.png"})
    check(part, bw / 2 - sizeOf(part).w / 2);
  for (const json& c : layout.at("categories")) {
    if (c.at("parent") != "body") continue;
    const int id = c.at("id");
    const double left = c["position"][0].get<double>() - c["size"][0].get<double>() / 2;
    const int items = layout.at("itemCount").at(std::to_string(id)).get<int>();
    for (int i = 0; i <= items; ++i) check(fill("DressupItem_%d_%d.png", {id, i}), left);
  }
}

TEST(ContentImages, ShoesSitLowAndHeadWearHighOnTheBody) {
  const json& layout = contentData().layout;
  const double bh = layout["body"]["size"][1];
  auto y = [&](int c) { return categoryEntry(layout, c)->at("position")[1].get<double>(); };
  EXPECT_LT(y(8), bh * 0.2) << "shoes";
  for (int c : {10, 13, 23}) EXPECT_GT(y(c), bh * 0.75) << "category " << c;
}

// Share of an image's border pixels that are not transparent: a drawing that runs out of its
// box is cut at the border.
double borderCoverage(const Png& p) {
  int opaque = 0, total = 0;
  for (int x = 0; x < p.w; ++x) {
    for (int y : {0, p.h - 1}) opaque += p.alpha(x, y) > 16, ++total;
  }
  for (int y = 0; y < p.h; ++y) {
    for (int x : {0, p.w - 1}) opaque += p.alpha(x, y) > 16, ++total;
  }
  return static_cast<double>(opaque) / total;
}

TEST(ContentImages, EveryItemShowsSomethingAndStaysInItsBox) {
  for (const auto& img : contentData().images) {
    if (img.recipe != "item") continue;
    const auto png = readPng(kAssets / img.file);
    ASSERT_TRUE(png.has_value()) << img.file;
    long covered = 0;
    const std::uint8_t* px = png->rgba.data();
    for (const std::uint8_t* end = px + png->rgba.size(); px < end; px += 4) covered += px[3] > 16;
    EXPECT_GT(covered, 100) << img.file << " is empty";
    EXPECT_LT(borderCoverage(*png), 0.03) << img.file << " runs out of its box";
  }
}

// Where an item's picture ends at the bottom, in body units, looking only at the columns of
// the torso's middle (body x 500..630, clear of sleeves and hands); nothing when that strip is
// empty.
std::optional<double> lowestInTorso(const Png& png, const json& entry) {
  const double cx = entry["position"][0], cy = entry["position"][1];
  const double left = cx - png.w / 2.0, top = cy + png.h / 2.0;
  for (int row = png.h - 1; row >= 0; --row) {
    for (double bx = 500; bx <= 630; bx += 2) {
      const int col = static_cast<int>(bx - left);
      if (col >= 0 && col < png.w && png.alpha(col, row) > 64) return top - row;
    }
  }
  return std::nullopt;
}

// Tops and dresses tell apart by length: a top ends at the waist (1480) or just below it (a
// tunic, about 1390), a dress goes down to the knee (740) or further.
TEST(ContentImages, TopsEndAtTheWaistAndDressesReachTheKnee) {
  const json& layout = contentData().layout;
  struct Row {
    int category;
    double lowestAtMost, lowestAtLeast;
  };
  const Row rows[] = {{1, 800, 0}, {2, 1700, 1360}};
  for (const Row& r : rows) {
    const json& entry = *categoryEntry(layout, r.category);
    const int n = layout.at("itemCount").at(std::to_string(r.category)).get<int>();
    for (int i = 0; i <= n; ++i) {
      const std::string file = fill("DressupItem_%d_%d.png", {r.category, i});
      const auto png = readPng(kAssets / file);
      ASSERT_TRUE(png.has_value()) << file;
      const auto lowest = lowestInTorso(*png, entry);
      ASSERT_TRUE(lowest.has_value()) << file << " covers no torso";
      EXPECT_LE(*lowest, r.lowestAtMost) << file << " ends at " << *lowest;
      EXPECT_GE(*lowest, r.lowestAtLeast) << file << " ends at " << *lowest;
    }
  }
}

// Neighbours differ, the starting item 0 included: it is a basic piece of its own, not a copy
// of item 1.
TEST(ContentImages, NeighbouringItemsDiffer) {
  const json& count = contentData().layout.at("itemCount");
  for (int c = 1; c <= 24; ++c) {
    if (c == 12) continue;
    auto a = readPng(kAssets / fill("DressupItem_%d_%d.png", {c, 0}));
    for (int i = 0; i < count.at(std::to_string(c)).get<int>(); ++i) {
      auto b = readPng(kAssets / fill("DressupItem_%d_%d.png", {c, i + 1}));
      ASSERT_TRUE(a && b) << "category " << c << " items " << i << " and " << i + 1;
      EXPECT_NE(a->rgba, b->rgba) << "category " << c << " items " << i << " and " << i + 1;
      a = std::move(b);
    }
  }
}

// An item's silhouette: which pixels it covers, whatever their colour or print, a bit a pixel.
std::vector<std::uint64_t> silhouette(const Png& p) {
  const std::size_t pixels = p.rgba.size() / 4;
  std::vector<std::uint64_t> mask((pixels + 63) / 64);
  const std::uint8_t* px = p.rgba.data();
  std::uint64_t* word = mask.data();
  for (std::size_t k = 0; k < pixels; ++k)
    if (px[k * 4 + 3] > 64) word[k / 64] |= std::uint64_t{1} << (k % 64);
  return mask;
}

// Two items are one cut when no more than 5 % of the pixels either covers differ: a
// recoloured or reprinted copy, or a detail drawn inside the same outline, is no new cut.
bool sameCut(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  long differ = 0, either = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    differ += std::popcount(a[k] ^ b[k]);
    either += std::popcount(a[k] | b[k]);
  }
  return differ * 20 <= either;
}

// Scrolling a category's strip shows new shapes, not one outline recoloured: ten distinct
// cuts in every garment and accessory category and in the hair (every item its own where there
// are fewer).
TEST(ContentImages, GarmentCategoriesOfferDistinctCuts) {
  struct Row {
    int category, cuts;
  };
  const Row rows[] = {{1, 10},  {2, 10},  {3, 10},  {4, 10},  {5, 10},  {6, 10},  {7, 10},  {8, 10},
                      {9, 10},  {10, 10}, {11, 10}, {13, 10}, {20, 10}, {21, 10}, {23, 10}, {24, 10}};
  const json& count = contentData().layout.at("itemCount");
  for (const Row& r : rows) {
    const int items = count.at(std::to_string(r.category)).get<int>() + 1;  // item 0 counts
    std::vector<std::vector<std::uint64_t>> cuts;
    std::string firstOfEach;
    for (int i = 0; i < items; ++i) {
      const auto png = readPng(kAssets / fill("DressupItem_%d_%d.png", {r.category, i}));
      ASSERT_TRUE(png.has_value()) << "category " << r.category << " item " << i;
      const auto mask = silhouette(*png);
      if (std::none_of(cuts.begin(), cuts.end(), [&](const auto& m) { return sameCut(m, mask); })) {
        cuts.push_back(mask);
        firstOfEach += " " + std::to_string(i);
      }
    }
    EXPECT_GE(static_cast<int>(cuts.size()), std::min(r.cuts, items))
        << "category " << r.category << " has " << cuts.size() << " distinct cuts, first worn by items"
        << firstOfEach;
  }
}

TEST(ContentImages, StripIconsFitTheirFramesAndTheStrip) {
  const json& strip = contentData().layout.at("strip");
  const Size2 panel = sizeOf("PlayAreaSubPenal.png"), frame = sizeOf("PlayareaSubPanelIcon.png");
  EXPECT_EQ(panel.w, strip["panel"][0].get<double>());
  EXPECT_EQ(frame.w, strip["frame"][0].get<double>());
  // The first frame of a strip at (150 + frame width / 2, panel height / 2 + 70) with the panel
  // centred on the screen's bottom edge: inside the panel and on the screen.
  const double fx = 150 + frame.w / 2, fy = panel.h / 2 + 70;
  EXPECT_TRUE(inside("PlayareaSubPanelIcon.png", fx, fy, 1, "PlayAreaSubPenal.png"));
  EXPECT_GE(fy - panel.h / 2 - frame.h / 2, 0) << "the frame reaches below the screen";
  EXPECT_TRUE(inside("PlayareaSubPanelIcon_1.png", fx, fy, 1, "PlayAreaSubPenal.png"));
  for (const char* icon : {"PlayAreaSubPenalThumb_0_0.png", "PlayAreaSubThumb_1_1.png", "PlayAreaSubThumb_12_3.png",
                           "PlayAreaSubThumb_24_20.png"}) {
    EXPECT_TRUE(inside(icon, frame.w / 2, frame.h / 2, 1, "PlayareaSubPanelIcon.png")) << icon;
  }
  // Lock badges at (frame width / 2, 23) in the frame.
  EXPECT_TRUE(inside("ThumbCoinPenal.png", frame.w / 2, 23, 1, "PlayareaSubPanelIcon.png"));
  EXPECT_TRUE(inside("ThumbCoinPenal_1.png", frame.w / 2, 23, 1, "PlayareaSubPanelIcon.png"));
}

TEST(ContentImages, CategoryColumnFitsTheTabPanelsVisibleHalf) {
  const Size2 panel = sizeOf("PlayAreaThumbPenal.png"), column = sizeOf("PlayAreaScrollPenalThumb.png");
  // The tab panel is centred on the screen's left edge; its column at (181, 256) must lie in
  // the half that shows.
  EXPECT_TRUE(inside("PlayAreaScrollPenalThumb.png", 181, 256, 1, "PlayAreaThumbPenal.png"));
  EXPECT_GE(181 - column.w / 2, panel.w / 2);
  const Size2 frame = sizeOf("PenalThumbColor_1.png");
  EXPECT_LE(frame.w, column.w);
  EXPECT_TRUE(inside("DressupPenalThumb_1_1.png", frame.w / 2, frame.h / 2, 1, "PenalThumbColor_1.png"));
  EXPECT_TRUE(inside("MakeupPenalThumb_12_2.png", frame.w / 2, frame.h / 2, 1, "PenalThumbColor_2.png"));
  EXPECT_TRUE(inside("PenalThumbColor_0.png", frame.w / 2, frame.h / 2, 1, "PenalThumbColor_1.png"));
  // Tab switch image and its title hanging 25 below the switch panel.
  EXPECT_TRUE(inside("PlayThumb_1.png", 200, 70, 1, "PlayAreaMainThumbPenal.png"));
}

TEST(ContentImages, ButtonsFitTheBarsAndPanelsThatHoldThem) {
  struct Row {
    const char* child;
    double x, y, scale;
    const char* parent;
    double slack;
  };
  // Positions are the game's, in the parent's units.
  const Row rows[] = {
      {"PlayBackBtn.png", 35, 30, 1, "PlayareaUpPenal.png", 0},
      {"InfoBtn.png", 90, 30, 1, "PlayareaUpPenal.png", 0},
      {"Preview_Button.png", 205, 30, 1, "PlayareaUpPenal.png", 0},
      {"Timing_Panle.png", 370, 30, 1, "PlayareaUpPenal.png", 0},
      {"Coin_Panle.png", 527, 30, 1, "PlayareaUpPenal.png", 0},
      {"LS_Profile.png", 342, 30, 1, "PlayareaUpPenal.png", 0},
      {"More_button_Exit_Meet.png", 150, 30, 0.55, "PlayareaUpPenal.png", 0},
      {"Coin_PanleAddBtn.png", 137, 23, 1, "Coin_Panle.png", 0},
      {"DownBackBtn.png", 275, 165, 1, "PlayareaDownPenal.png", 0},
      {"SubmitLookBtn.png", 440, 218, 1, "PlayareaDownPenal.png", 0},
      {"GameAvatar_1.png", 40, 95, 0.3, "Opposite_Penal.png", 0},
      {"Opposite_Time_Progress_1.png", 39, 31, 1, "Opposite_Penal.png", 0},
      // Pop-up buttons, converted from screen positions into the pop-up centred at (320, 568).
      {"InfoCloseBtn.png", 280, 42, 1, "InfoPopup.png", 0},
      {"TimeUPPopupWatchVideoBtn.png", 250, 47, 1, "MoreCoinPopup.png", 0},
      {"TimeUPPopupWatchVideoBtn.png", 250, 42, 1, "MoreCoinPopup_1.png", 0},
      {"TimeUPPopupWatchVideoBtn.png", 145, 40, 0.6, "TimeUPPopup.png", 0},
      {"TimeUPPopupSubmitBtn.png", 375, 40, 1, "TimeUPPopup.png", 0},
      {"TackTimePopupBtn.png", 250, 57, 1, "TackTimePopup.png", 0},
      {"DressNotComplatePopupBtn.png", 250, 62, 1, "DressNotComplatePopup.png", 0},
      {"OpPoDP_Popup_Restyle.png", 180, 35, 1, "OpPoDP_Popup.png", 0},
      {"OpPoDP_Popup_Submit_Anyway.png", 420, 35, 1, "OpPoDP_Popup.png", 0},
      {"RatePopupBtn.png", 245, 102, 1, "RatePopup.png", 0},
      {"RatePopupBtn1.png", 247, 39, 1, "RatePopup.png", 0},
      {"Avtar_SaveBtn.png", 230, 36, 1, "Avtar_Popup.png", 0},
      {"SettingSoundBtnON.png", 395, 292, 1, "SettingPopup.png", 0},
      {"SettingSoundBtnOff.png", 395, 217, 1, "SettingPopup.png", 0},
      // Close buttons sit on their pop-up's top-right corner.
      {"BtnClose.png", 493, 442, 1, "MoreCoinPopup.png", 40},
      {"BtnClose.png", 488, 379, 1, "SettingPopup.png", 40},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(inside(r.child, r.x, r.y, r.scale, r.parent, r.slack)) << r.child << " in " << r.parent;
  }
  // The matchmaking reel is 208 wide: an avatar and 20 to spare; its pictures stand 230 apart.
  const Size2 avatar = sizeOf("GameAvatar_1.png");
  EXPECT_EQ(avatar.w + 20, 208);
  EXPECT_LE(avatar.h, 230);
  // The profile grid shows avatars at 0.6 on columns 145 apart and rows 140 apart.
  EXPECT_LE(avatar.w * 0.6, 145);
  EXPECT_LE(avatar.h * 0.6, 140);
}

}  // namespace
}  // namespace content_test

/*
 * Builds characters from looks and inspects the node tree that comes out: draw order, each layer's
 * parent, depth and position, the picture it loads, and the effect of layer changes applied
 * afterwards. The order is read from the engine's own draw list, whose node pointers drawnPieces
 * matches against the character's members to get readable names; the remaining tests read the
 * sprites directly. Each test builds its own character, so nothing carries over between them.
 */
#include "play/character_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"

namespace {

// Names each drawn node of a character: "body", "hand", ..., or its category number.
std::vector<std::string> drawnPieces(const CharacterLayers& ch) {
  std::vector<engine::DrawItem> items;
  // Collection starts at the body, so a piece has to be attached somewhere below it to be named at
  // all.
  engine::collectDrawList(*ch.body, items);
  std::vector<std::string> names;
  for (const engine::DrawItem& d : items) {
    if (d.op != engine::DrawItem::Op::Draw) continue;
    if (d.node == ch.body.get()) names.push_back("body");
    else if (d.node == ch.hand.get()) names.push_back("hand");
    else if (d.node == ch.finger.get()) names.push_back("finger");
    else if (d.node == ch.face.get()) names.push_back("face");
    else if (d.node == ch.eyeBack.get()) names.push_back("eyeBack");
    // The layers are looked up by category instead of by member, and a node that matches no piece
    // adds no name.
    for (int c = 1; c <= kCategoryCount; ++c) {
      if (d.node == ch.layer(c)) names.push_back(std::to_string(c));
    }
  }
  return names;
}

CharacterLook everythingShown() {
  CharacterLook look;
  // Shows even dress, top, jeans and skirt together, which the garment rules never do, so that one
  // build covers the order of every layer.
  look.shown.fill(true);
  return look;
}

TEST(CharacterBuilder, DrawsBackToFrontInTheOneCharacterOrder) {
  const CharacterLayers ch = buildCharacter(everythingShown());
  // The face with its make-up under every body layer, 14 behind the face image, 10 in front.
  const std::vector<std::string> expected = {
      "body", "eyeBack", "14", "face", "15", "17", "16", "18", "19", "22",
      "8",    "9",       "24", "1",    "2",  "20", "3",  "4",  "5",  "hand",
      "7",    "6",       "finger", "11", "13", "21", "23", "10"};
  // The list holds five named pieces and 23 categories; 12, the backdrop, has no layer. Comparing
  // whole vectors also catches a piece that is missing or drawn twice.
  EXPECT_EQ(drawnPieces(ch), expected);
}

TEST(CharacterBuilder, EveryLayerSitsInItsParentAtItsPlace) {
  const CharacterLayers ch = buildCharacter(newPlayScreenLook());
  for (const CategoryInfo& info : categoryTable()) {
    SCOPED_TRACE(info.category);
    engine::Sprite* layer = ch.layer(info.category);
    if (info.category == kBackdropCategory) {
      EXPECT_EQ(layer, nullptr);  // the backdrop is the screen's background, not a layer
      continue;
    }
    // An assertion, not an expectation, because the lines below dereference the layer.
    ASSERT_NE(layer, nullptr);
    engine::Node* parent = info.parent == LayerParent::Face ? ch.face.get() : ch.body.get();
    EXPECT_EQ(layer->getParent(), parent);
    EXPECT_EQ(layer->getLocalZOrder(), info.zOrder);
    EXPECT_EQ(layer->getPosition(), info.position);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.f);
    // Hidden layers load the picture of item 0 as well, so a layer that is later made visible
    // without a new picture still has one.
    EXPECT_EQ(layer->getFileName(), dressupItemImage(info.category, 0));
    EXPECT_EQ(layer->isVisible(), info.shownOnNewPlayScreen);
  }
  const engine::Size body = ch.body->getContentSize();
  const engine::Vec2 centre{body.width * 0.5f, body.height * 0.5f};
  EXPECT_EQ(ch.body->getFileName(), "PlayAreaCharcter.png");
  EXPECT_EQ(ch.hand->getPosition(), centre);
  EXPECT_EQ(ch.finger->getPosition(), centre);
  EXPECT_EQ(ch.face->getPosition(), (engine::Vec2{523.f, 2350.f}));
  EXPECT_EQ(ch.face->getLocalZOrder(), 0);
  EXPECT_EQ(ch.eyeBack->getParent(), ch.face.get());
  // The negative order puts it before its own parent in the draw list, which is why "eyeBack"
  // comes ahead of "face" in the order test.
  EXPECT_EQ(ch.eyeBack->getLocalZOrder(), -1);
}

TEST(CharacterBuilder, ShowsTheLooksItemsAndNeverAPictureThatCannotExist) {
  CharacterLook look = everythingShown();
  look.item[5] = 7;
  look.item[3] = -1;   // taken off
  look.item[14] = 12;  // one past the last item
  look.shown[9] = false;
  const CharacterLayers ch = buildCharacter(look);
  EXPECT_EQ(ch.layer(5)->getFileName(), "DressupItem_5_7.png");
  // An item outside the category's range falls back to picture 0, whether it is below (-1 here) or
  // above (12 for category 14, whose last item is 11).
  EXPECT_EQ(ch.layer(3)->getFileName(), "DressupItem_3_0.png");
  EXPECT_EQ(ch.layer(14)->getFileName(), "DressupItem_14_0.png");
  EXPECT_FALSE(ch.layer(9)->isVisible());
}

TEST(CharacterBuilder, AppliesGarmentRuleChangesToItsLayers) {
  const CharacterLayers ch = buildCharacter(newPlayScreenLook());
  const WearResult r = wearItem(newPlayScreenOutfit(), kDressCategory, 4);
  // Changes are applied on top of what the layers already show, so the character and the outfit
  // must both start from the new play screen.
  applyLayerChanges(ch, r.layers);
  EXPECT_TRUE(ch.layer(1)->isVisible());
  EXPECT_EQ(ch.layer(1)->getFileName(), "DressupItem_1_4.png");
  for (int c : {2, 3, 4}) EXPECT_FALSE(ch.layer(c)->isVisible()) << c;
  // The backdrop's change belongs to the screen; the builder's layers ignore it.
  applyLayerChanges(ch, {{kBackdropCategory, true, 3}, {0, false}, {25, false}});
  EXPECT_TRUE(ch.layer(1)->isVisible());
}

}  // namespace

// The scene graph as the renderer and the driver see it: draw order under local and global
// z-orders, clip brackets, world transforms with scale, rotation and mirroring, the cascaded
// look, and sprites and labels that take their size from their files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/draw_list.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

NodePtr named(const std::string& name) {
  auto n = Node::create();
  n->setName(name);
  return n;
}

// A node that reports itself as a clipping container, as ClippingNode does.
class FakeClip : public Node {
 public:
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Clipping; }
};

// "B" for BeginClip, "E" for EndClip, else the node's name, in list order.
std::vector<std::string> order(Node& root) {
  std::vector<DrawItem> items;
  collectDrawList(root, items);
  std::vector<std::string> out;
  for (const auto& i : items) {
    if (i.op == DrawItem::Op::BeginClip)
      out.push_back("B:" + i.node->getName());
    else if (i.op == DrawItem::Op::EndClip)
      out.push_back("E:" + i.node->getName());
    else
      out.push_back(i.node->getName());
  }
  return out;
}

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

using Strings = std::vector<std::string>;

TEST(CoreDrawOrder, LocalZOrdersAttachOrderAndNegativeChildren) {
  auto root = named("root");
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d"), e = named("e");
  root->addChild(a, 0);
  root->addChild(b, -1);
  root->addChild(c, 2);
  root->addChild(d, 0);  // same z as a, attached later: drawn after it
  root->addChild(e, -3);
  a->addChild(named("a-under"), -1);
  a->addChild(named("a-over"), 1);
  EXPECT_EQ(order(*root), (Strings{"e", "b", "root", "a-under", "a", "a-over", "d", "c"}));

  root->reorderChild(a.get(), 0);  // re-ordering counts as attaching again
  EXPECT_EQ(order(*root), (Strings{"e", "b", "root", "d", "a-under", "a", "a-over", "c"}));
  d->setVisible(false);  // hidden nodes and their subtrees are left out
  a->setVisible(false);
  EXPECT_EQ(order(*root), (Strings{"e", "b", "root", "c"}));
}

TEST(CoreDrawOrder, GlobalZMovesWholeSubtreesAcrossTheTree) {
  auto root = named("root");
  auto left = named("left"), right = named("right");
  root->addChild(left);
  root->addChild(right);
  auto banner = named("banner");
  left->addChild(banner);
  banner->addChild(named("banner-text"));
  auto back = named("back");
  right->addChild(back);
  banner->setGlobalZOrder(5.f);
  back->setGlobalZOrder(-1.f);
  EXPECT_EQ(order(*root), (Strings{"back", "root", "left", "right", "banner", "banner-text"}));
}

TEST(CoreDrawOrder, ClipBracketsSurroundTheClippedSubtree) {
  auto root = named("root");
  auto clip = std::make_shared<FakeClip>();
  clip->setName("clip");
  root->addChild(clip);
  clip->addChild(named("inside"));
  clip->addChild(named("under"), -1);
  root->addChild(named("after"));
  EXPECT_EQ(order(*root), (Strings{"root", "B:clip", "under", "clip", "inside", "E:clip", "after"}));
}

TEST(CoreDrawOrder, ItemsCarryWorldTransformOpacityAndTint) {
  auto root = named("root");
  root->setPosition(100.f, 50.f);
  root->setOpacity(128);
  root->setColor({255, 0, 128});
  auto child = named("child");
  child->setPosition(10.f, 0.f);
  child->setOpacity(128);
  child->setColor({128, 255, 255});
  root->addChild(child);
  std::vector<DrawItem> items;
  collectDrawList(*root, items);
  ASSERT_EQ(items.size(), 2u);
  expectNear(items[1].world.apply({0.f, 0.f}), {110.f, 50.f});
  EXPECT_NEAR(items[1].opacity, (128.f / 255.f) * (128.f / 255.f), 1e-5f);
  EXPECT_EQ(items[1].color, (Color3B{128, 0, 128}));
  EXPECT_EQ(items[1].depth, 1u);
}

TEST(CoreSpaces, ScaleRotationAndMirroringMapBothWays) {
  // Parent: at (200, 300), scaled 2, rotated 90 degrees clockwise.
  auto parent = Node::create();
  parent->setPosition(200.f, 300.f);
  parent->setScale(2.f);
  parent->setRotation(90.f);
  // Child: 40 x 20 box anchored at its centre, mirrored horizontally, at (10, 0) in the parent.
  auto child = Node::create();
  child->setContentSize({40.f, 20.f});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10.f, 0.f);
  child->setScaleX(-1.f);
  parent->addChild(child);

  struct Case {
    Vec2 local;
    Vec2 world;
  };
  // The child's centre is (10, 0) in the parent: scaled to (20, 0), turned clockwise to (0, -20).
  // Its right edge mirrors to the left; +x in the child points to -x in the parent, i.e. up.
  const Case cases[] = {
      {{20.f, 10.f}, {200.f, 280.f}},  // centre
      {{40.f, 10.f}, {200.f, 320.f}},  // right edge, mirrored: parent x -10 -> world up 40
      {{20.f, 20.f}, {220.f, 280.f}},  // top edge: parent y +10 turns clockwise to world right
  };
  for (const auto& c : cases) {
    expectNear(child->convertToWorldSpace(c.local), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.local);
  }
  const Rect box = child->getBoundingBox();  // in the parent: mirrored box is still 40 x 20
  EXPECT_NEAR(box.minX(), -10.f, 1e-4f);
  EXPECT_NEAR(box.maxX(), 30.f, 1e-4f);
  EXPECT_NEAR(box.minY(), -10.f, 1e-4f);
  EXPECT_NEAR(box.maxY(), 10.f, 1e-4f);
}

TEST(CoreSpaces, ACollapsedNodeContainsNoTouch) {
  // A pop-up parked at scale 0: a tap must not land on its buttons.
  auto popup = Node::create();
  popup->setScale(0.f);
  auto button = Node::create();
  button->setContentSize({100.f, 100.f});
  popup->addChild(button);
  const Vec2 local = popup->convertToNodeSpace({50.f, 50.f});
  EXPECT_FALSE(button->getBoundingBox().containsPoint(local));
  EXPECT_FALSE(button->isEffectivelyVisible());
}

TEST(CoreHierarchy, ReattachingMovesAChildAndCyclesAreRefused) {
  auto a = Node::create(), b = Node::create(), c = Node::create();
  a->addChild(c, 0, 9);
  b->addChild(c);
  EXPECT_EQ(c->getParent(), b.get());
  EXPECT_TRUE(a->getChildren().empty());
  EXPECT_EQ(b->getChildByTag(9), c.get());
  c->addChild(b);  // b is c's parent: attaching it under c would make a loop
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_TRUE(c->getChildren().empty());
}

class CoreFileNodes : public wardrobe::test::HeadlessFixture {};

TEST_F(CoreFileNodes, SpriteTakesItsImageSize) {
  writePng("Button.png", 48, 20);
  writePng("Wide.png", 96, 10);
  auto sprite = Sprite::create("Button.png");
  EXPECT_TRUE(sprite->hasImage());
  EXPECT_EQ(sprite->getContentSize(), Size(48.f, 20.f));
  sprite->setTexture("Wide.png");
  EXPECT_EQ(sprite->getContentSize(), Size(96.f, 10.f));
  EXPECT_TRUE(debugLogLines().empty());
}

TEST_F(CoreFileNodes, MissingImageGivesAnEmptySpriteAndOneLogLine) {
  auto& scene = runEmptyScene();
  auto sprite = Sprite::create("NoSuchImage.png");
  scene.addChild(sprite);
  EXPECT_FALSE(sprite->hasImage());
  EXPECT_EQ(sprite->getContentSize(), Size());
  sprite->setTexture("NoSuchImage.png");  // asked again, e.g. by an animation
  ASSERT_EQ(debugLogLines().size(), 1u);
  EXPECT_NE(debugLogLines()[0].find("NoSuchImage.png"), std::string::npos);
  std::vector<DrawItem> items;
  collectDrawList(scene, items);  // still in the tree, nothing to draw
  EXPECT_EQ(items.size(), 2u);
}

TEST_F(CoreFileNodes, MissingFontGivesAnEmptyLabelAndOneLogLine) {
  auto label = Label::createWithTTF("Score 120", "NoSuchFont.ttf", 30.f);
  label->setString("Score 130");
  label->enableOutline({0, 0, 0, 255}, 2);
  EXPECT_EQ(label->getContentSize(), Size());
  EXPECT_TRUE(label->getFontPath().empty());
  ASSERT_EQ(debugLogLines().size(), 1u);
  EXPECT_NE(debugLogLines()[0].find("NoSuchFont.ttf"), std::string::npos);
}

TEST_F(CoreFileNodes, LabelSizeFollowsTheTextAndItsBox) {
  const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no DejaVu font installed";
  std::filesystem::copy_file(font, assetDir() / "DejaVuSans.ttf");
  writeAsset("fonts.map", "Arial=DejaVuSans.ttf\n");
  auto label = Label::createWithTTF("Hi", "Arial", 30.f);
  ASSERT_FALSE(label->getFontPath().empty());
  const Size shortText = label->getContentSize();
  EXPECT_GT(shortText.width, 0.f);
  EXPECT_GT(shortText.height, 0.f);
  label->setString("Hi there, stylist");
  EXPECT_GT(label->getContentSize().width, shortText.width);
  label->setDimensions(300.f, 80.f);
  EXPECT_EQ(label->getContentSize(), Size(300.f, 80.f));
  EXPECT_TRUE(debugLogLines().empty());
}

TEST_F(CoreFileNodes, LayersAndScenesFillTheVisibleArea) {
  EXPECT_EQ(Layer::create()->getContentSize(), Size(640.f, 1136.f));
  EXPECT_EQ(Scene::create()->getContentSize(), Size(640.f, 1136.f));
  auto dim = ColorLayer::create({0, 0, 0, 150});
  EXPECT_EQ(dim->getOpacity(), 150);
  EXPECT_EQ(dim->getColor(), colors::kBlack);
  EXPECT_EQ(ColorLayer::create({0, 0, 0, 255}, 10.f, 20.f)->getContentSize(), Size(10.f, 20.f));
}

}  // namespace

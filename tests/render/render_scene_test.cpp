// The renderer draws the scene graph where the engine says things are, at chosen pixels.
#include <SDL_image.h>

#include <filesystem>

#include "render/screenshot.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/text_metrics.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Vec2;

struct Box {
  int x0, y0, x1, y1;  // world pixels, inclusive-exclusive
};

// Inside the box the colour, one pixel outside each edge the black background.
void expectBox(const Picture& p, Box b, Rgba inside) {
  EXPECT_TRUE(near(p.at((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), inside));
  EXPECT_TRUE(near(p.at(b.x0, b.y0), inside)) << "bottom-left corner";
  EXPECT_TRUE(near(p.at(b.x1 - 1, b.y1 - 1), inside)) << "top-right corner";
  EXPECT_TRUE(near(p.at(b.x0 - 1, (b.y0 + b.y1) / 2), kBlack)) << "left of the box";
  EXPECT_TRUE(near(p.at(b.x1, (b.y0 + b.y1) / 2), kBlack)) << "right of the box";
  EXPECT_TRUE(near(p.at((b.x0 + b.x1) / 2, b.y0 - 1), kBlack)) << "below the box";
  EXPECT_TRUE(near(p.at((b.x0 + b.x1) / 2, b.y1), kBlack)) << "above the box";
}

TEST_F(RenderTest, SpriteSitsAtItsPositionAroundItsAnchor) {
  writeSolid("red.png", 10, 10, kRed);
  struct Case {
    Vec2 anchor, position;
    float scale;
    Box box;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {50, 50}, 1.f, {45, 45, 55, 55}},
      {{0.f, 0.f}, {20, 30}, 1.f, {20, 30, 30, 40}},
      {{1.f, 1.f}, {80, 90}, 1.f, {70, 80, 80, 90}},
      // Scaling happens about the anchor.
      {{0.f, 1.f}, {10, 90}, 2.f, {10, 70, 30, 90}},
      {{0.f, 0.f}, {50, 50}, 0.5f, {50, 50, 55, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " scale " << c.scale);
    auto root = engine::Node::create();
    auto s = sprite("red.png", c.position, c.anchor);
    s->setScale(c.scale);
    root->addChild(s);
    auto pic = render(*root, 100, 100);
    expectBox(*pic, c.box, kRedPx);
  }
}

TEST_F(RenderTest, ChildrenFollowTheirParentsTransformAndTheWorldFillsTheOutput) {
  writeSolid("red.png", 10, 10, kRed);
  auto root = engine::Node::create();
  auto parent = engine::Node::create();
  parent->setPosition(30, 30);
  parent->setScale(2.f);
  parent->addChild(sprite("red.png", {5, 5}, {0, 0}));
  root->addChild(parent);
  // A 100-unit world drawn onto 200 pixels: every unit is two pixels.
  auto pic = render(*root, 200, 200, 100, 100);
  expectBox(*pic, {80, 80, 120, 120}, kRedPx);
}

TEST_F(RenderTest, DrawOrderFollowsLocalAndGlobalZ) {
  writeSolid("red.png", 20, 20, kRed);
  writeSolid("blue.png", 20, 20, kBlue);
  auto root = engine::Node::create();
  auto red = sprite("red.png", {40, 50});
  auto blue = sprite("blue.png", {50, 50});
  root->addChild(red, 1);
  root->addChild(blue, 0);  // added later, but lower z
  EXPECT_TRUE(near(render(*root, 100, 100)->at(45, 50), kRedPx));

  // A global z lifts the node above the whole tree's order.
  blue->setGlobalZOrder(5.f);
  EXPECT_TRUE(near(render(*root, 100, 100)->at(45, 50), kBluePx));

  // Children with a negative local z draw behind their parent's own image.
  auto root2 = engine::Node::create();
  auto parent = sprite("red.png", {50, 50});
  auto behind = sprite("blue.png", {15, 10});  // overlaps the parent's right half
  parent->addChild(behind, -1);
  root2->addChild(parent);
  auto pic = render(*root2, 100, 100);
  EXPECT_TRUE(near(pic->at(55, 50), kRedPx));
  EXPECT_TRUE(near(pic->at(62, 50), kBluePx));
}

TEST_F(RenderTest, OpacityAndTintMultiplyDownTheTree) {
  writeSolid("white.png", 10, 10, kWhite);
  struct Case {
    std::uint8_t parentOpacity;
    engine::Color3B parentColor;
    std::uint8_t childOpacity;
    engine::Color3B childColor;
    Rgba want;
  };
  const Case cases[] = {
      {255, {255, 255, 255}, 255, {255, 0, 0}, {255, 0, 0}},
      {128, {255, 255, 255}, 255, {255, 255, 255}, {128, 128, 128}},
      {255, {0, 255, 255}, 255, {255, 255, 0}, {0, 255, 0}},
      {128, {255, 255, 255}, 128, {255, 255, 255}, {64, 64, 64}},
      {255, {255, 255, 255}, 0, {255, 255, 255}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto root = engine::Node::create();
    auto parent = engine::Node::create();
    parent->setOpacity(c.parentOpacity);
    parent->setColor(c.parentColor);
    auto s = sprite("white.png", {50, 50});
    s->setOpacity(c.childOpacity);
    s->setColor(c.childColor);
    parent->addChild(s);
    root->addChild(parent);
    EXPECT_TRUE(near(render(*root, 100, 100)->at(50, 50), c.want))
        << "opacities " << int{c.parentOpacity} << " and " << int{c.childOpacity};
  }
}

TEST_F(RenderTest, AdditiveSpritesAddTheirColourToWhatIsBehind) {
  writeSolid("green.png", 20, 20, kGreen);
  writeSolid("red.png", 20, 20, kRed);
  for (const bool additive : {false, true}) {
    auto root = engine::Node::create();
    root->addChild(sprite("green.png", {50, 50}));
    auto red = sprite("red.png", {50, 50});
    red->setOpacity(255);
    if (additive) red->setBlendMode(engine::BlendMode::Additive);
    root->addChild(red);
    EXPECT_TRUE(near(render(*root, 100, 100)->at(50, 50), additive ? Rgba{255, 255, 0} : kRedPx));
  }
}

TEST_F(RenderTest, NegativeScaleMirrorsTheImage) {
  // Quadrants, as seen on screen: top-left red, top-right green, bottom-left blue,
  // bottom-right white.
  writeImage("quad.png", 20, 20, [](int x, int y) {
    if (y < 10) return x < 10 ? kRed : kGreen;
    return x < 10 ? kBlue : kWhite;
  });
  struct Case {
    float sx, sy;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
    int half;  // half the drawn side
  };
  const Case cases[] = {
      {1, 1, kRedPx, kGreenPx, kBluePx, kWhitePx, 10},
      {-1, 1, kGreenPx, kRedPx, kWhitePx, kBluePx, 10},
      {1, -1, kBluePx, kWhitePx, kRedPx, kGreenPx, 10},
      {-1, -1, kWhitePx, kBluePx, kGreenPx, kRedPx, 10},
      {-2, 2, kGreenPx, kRedPx, kWhitePx, kBluePx, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.sx << "," << c.sy);
    auto root = engine::Node::create();
    auto s = sprite("quad.png", {50, 50});
    s->setScale(c.sx, c.sy);
    root->addChild(s);
    auto pic = render(*root, 100, 100);
    const int q = c.half / 2;
    EXPECT_TRUE(near(pic->at(50 - q, 50 + q), c.topLeft));
    EXPECT_TRUE(near(pic->at(50 + q, 50 + q), c.topRight));
    EXPECT_TRUE(near(pic->at(50 - q, 50 - q), c.bottomLeft));
    EXPECT_TRUE(near(pic->at(50 + q, 50 - q), c.bottomRight));
    EXPECT_TRUE(near(pic->at(50 + c.half + 1, 50), kBlack));
  }
}

TEST_F(RenderTest, RotationTurnsClockwise) {
  // Left half red, right half blue; a quarter turn clockwise puts the red end on top.
  writeImage("bar.png", 40, 10, [](int x, int) { return x < 20 ? kRed : kBlue; });
  auto root = engine::Node::create();
  auto s = sprite("bar.png", {50, 50});
  s->setRotation(90.f);
  root->addChild(s);
  auto pic = render(*root, 100, 100);
  EXPECT_TRUE(near(pic->at(50, 60), kRedPx));
  EXPECT_TRUE(near(pic->at(50, 40), kBluePx));
  EXPECT_TRUE(near(pic->at(60, 50), kBlack));  // the bar is now 10 wide
}

TEST_F(RenderTest, ColorLayerFillsItsBoxWithItsAlpha) {
  auto root = engine::Node::create();
  auto layer = engine::ColorLayer::create(engine::Color4B{0, 0, 255, 128}, 40, 20);
  layer->setPosition(10, 10);
  root->addChild(layer);
  auto pic = render(*root, 100, 100);
  expectBox(*pic, {10, 10, 50, 30}, Rgba{0, 0, 128});
}

TEST_F(RenderTest, ProgressBarShowsTheFilledPartFromItsMidpoint) {
  writeSolid("bar.png", 40, 40, kRed);
  struct Case {
    Vec2 midpoint, rate;
    float percent;
    std::vector<std::pair<Vec2, bool>> samples;  // point in the bar's box, drawn?
  };
  const Case cases[] = {
      {{0, 0.5f}, {1, 0}, 50, {{{10, 20}, true}, {{30, 20}, false}}},
      {{1, 0.5f}, {1, 0}, 50, {{{10, 20}, false}, {{30, 20}, true}}},
      {{0.5f, 0}, {0, 1}, 50, {{{20, 10}, true}, {{20, 30}, false}}},
      {{0.5f, 0.5f}, {1, 0}, 50, {{{20, 20}, true}, {{5, 20}, false}, {{35, 20}, false}}},
      {{0, 0.5f}, {1, 0}, 0, {{{2, 20}, false}, {{20, 20}, false}}},
      {{0, 0.5f}, {1, 0}, 100, {{{1, 20}, true}, {{38, 20}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "midpoint " << c.midpoint.x << "," << c.midpoint.y
                                    << " at " << c.percent << "%");
    auto root = engine::Node::create();
    auto bar = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
    bar->setAnchorPoint({0, 0});
    bar->setPosition(30, 30);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    root->addChild(bar);
    auto pic = render(*root, 100, 100);
    for (const auto& [at, drawn] : c.samples) {
      EXPECT_TRUE(near(pic->at(30 + static_cast<int>(at.x), 30 + static_cast<int>(at.y)),
                       drawn ? kRedPx : kBlack))
          << "at " << at.x << "," << at.y;
    }
  }
}

TEST_F(RenderTest, ClippingKeepsOrCutsOutTheStencilShape) {
  // The stencil: an opaque 10 x 10 square in the middle of a clear 20 x 20 image.
  writeImage("stencil.png", 20, 20, [](int x, int y) {
    return (x >= 5 && x < 15 && y >= 5 && y < 15) ? kWhite : 0x00000000u;
  });
  struct Case {
    bool inverted;
    float threshold;
    Rgba centre, ring, outside;  // inside the opaque square, in the clear ring, off the stencil
  };
  const Case cases[] = {
      {false, 0.05f, kRedPx, kBlack, kBlack},
      {true, 0.f, kBlack, kRedPx, kRedPx},
      // Threshold 1 clips to the stencil's whole box, clear pixels included.
      {false, 1.f, kRedPx, kRedPx, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.inverted ? "inverted" : "plain") << " threshold "
                                    << c.threshold);
    auto root = engine::Node::create();
    auto clip = engine::ClippingNode::create(sprite("stencil.png", {30, 30}));
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    clip->setPosition(20, 20);
    clip->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 255}, 60, 60));
    root->addChild(clip);
    auto pic = render(*root, 100, 100);
    EXPECT_TRUE(near(pic->at(50, 50), c.centre)) << "centre";
    EXPECT_TRUE(near(pic->at(42, 50), c.ring)) << "clear ring";
    EXPECT_TRUE(near(pic->at(25, 25), c.outside)) << "outside the stencil";
    EXPECT_TRUE(near(pic->at(90, 90), kBlack)) << "outside the content";
  }
}

TEST_F(RenderTest, AStencilGroupCutsOnlyWhereItsImagesAre) {
  // A layer (the size of the visible area) holding two images: only the images make holes.
  writeSolid("dot.png", 10, 10, kWhite);
  auto group = engine::Layer::create();
  group->addChild(sprite("dot.png", {20, 50}));
  group->addChild(sprite("dot.png", {80, 50}));
  auto root = engine::Node::create();
  auto clip = engine::ClippingNode::create(group);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.f);
  clip->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 255}, 100, 100));
  root->addChild(clip);
  auto pic = render(*root, 100, 100);
  EXPECT_TRUE(near(pic->at(20, 50), kBlack));
  EXPECT_TRUE(near(pic->at(80, 50), kBlack));
  EXPECT_TRUE(near(pic->at(50, 50), kRedPx));
  EXPECT_TRUE(near(pic->at(50, 90), kRedPx));
}

TEST_F(RenderTest, ClippedContentKeepsItsColourAndTranslucency) {
  // Half-transparent content composed through the stencil layer must look as it does unclipped.
  writeSolid("stencil.png", 40, 40, kWhite);
  auto root = engine::Node::create();
  root->addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 255, 255}, 100, 100));
  auto clip = engine::ClippingNode::create(sprite("stencil.png", {50, 50}));
  clip->setInverted(true);
  clip->setAlphaThreshold(0.f);
  clip->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 128}, 100, 100));
  root->addChild(clip);
  auto pic = render(*root, 100, 100);
  EXPECT_TRUE(near(pic->at(50, 50), kBluePx));             // the hole shows what is behind
  EXPECT_TRUE(near(pic->at(10, 10), Rgba{128, 0, 127}));   // red at half over blue
}

TEST_F(RenderTest, ScrollViewShowsOnlyWhatLiesInItsView) {
  auto root = engine::Node::create();
  auto view = engine::ScrollView::create(engine::Size(40, 40));
  view->setPosition(10, 10);
  view->setContainerSize(engine::Size(100, 100));
  view->getContainer()->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 255}, 100, 100));
  root->addChild(view);
  auto pic = render(*root, 100, 100);
  expectBox(*pic, {10, 10, 50, 50}, kRedPx);
}

TEST_F(LabelRenderTest, LabelInkLiesInsideItsBox) {
  struct Case {
    const char* name;
    bool bold;
    int outline;
  };
  for (const Case& c : {Case{"plain", false, 0}, Case{"bold", true, 0}, Case{"outline", false, 3}}) {
    SCOPED_TRACE(c.name);
    auto root = engine::Node::create();
    auto label = engine::Label::createWithTTF("Wg|", "DejaVuSans.ttf", 30);
    ASSERT_FALSE(label->getFontPath().empty());
    label->setTextColor({255, 0, 0, 255});
    if (c.bold) label->enableBold();
    if (c.outline > 0) label->enableOutline({0, 255, 0, 255}, c.outline);
    label->setPosition(100, 50);
    root->addChild(label);
    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 10.f);
    auto pic = render(*root, 200, 100);
    int inkInside = 0;
    int inkOutside = 0;
    for (int y = 0; y < pic->height(); ++y) {
      for (int x = 0; x < pic->width(); ++x) {
        const Rgba p = pic->at(x, y);
        if (p.r + p.g + p.b < 60) continue;
        // One pixel of slack for rounding the box to pixels.
        const bool inside = x >= box.minX() - 1 && x <= box.maxX() && y >= box.minY() - 1 &&
                            y <= box.maxY();
        (inside ? inkInside : inkOutside)++;
      }
    }
    EXPECT_GT(inkInside, 50);
    EXPECT_EQ(inkOutside, 0);
  }
}

// A font file is read once and its faces of every size open over its bytes; one not there yet
// (the browser's content still coming) is looked for again by the next label that needs it.
TEST_F(LabelRenderTest, AFontIsReadOnceAndOneNotThereYetIsLookedForAgain) {
  SoftwarePicture pic(8, 8);
  rendering::TextCache& texts = pic.scene->texts();
  const std::filesystem::path font = dir_ / "DejaVuSans.ttf";
  rendering::TextKey key{.text = "Wg", .fontPath = font.string(), .sizePx = 20, .color = kWhite};
  EXPECT_GT(texts.get(key).w, 0);
  std::filesystem::remove(font);
  key.sizePx = 31;
  EXPECT_GT(texts.get(key).w, 0) << "a new size read the file again";

  key.fontPath = (dir_ / "Later.ttf").string();
  key.sizePx = 22;
  EXPECT_EQ(texts.get(key).texture, nullptr);
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", key.fontPath);
  key.sizePx = 23;
  EXPECT_GT(texts.get(key).w, 0) << "the font that came later was never read";
  texts.clear();
  EXPECT_GT(texts.get(key).w, 0) << "cleared, the font is read again";
}

TEST_F(RenderTest, ScreenshotWritesTheVisibleWorldAtThePixelSizeAsked) {
  writeSolid("red.png", 10, 10, kRed);
  auto& director = engine::Director::getInstance();
  director.setFrameSize(engine::Size(200, 400));
  director.setDesignResolutionSize(100, 200, engine::ResolutionPolicy::FixedWidth);
  auto root = engine::Node::create();
  root->addChild(sprite("red.png", {95, 195}));  // the visible area's top-right corner
  const std::string file = (dir_ / "shot.png").string();
  ASSERT_TRUE(writeScreenshot(*root, 50, 100, file));
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  Picture pic(s);
  ASSERT_EQ(pic.width(), 50);
  ASSERT_EQ(pic.height(), 100);
  EXPECT_TRUE(near(pic.at(48, 98), kRedPx));
  EXPECT_TRUE(near(pic.at(44, 98), kBlack));
  EXPECT_TRUE(near(pic.at(2, 2), kBlack));

  EXPECT_FALSE(writeScreenshot(*root, 0, 100, file));
  EXPECT_FALSE(writeScreenshot(*root, 50, 100, (dir_ / "no-such-dir" / "shot.png").string()));
}


TEST_F(RenderTest, ParticlesDrawAroundTheirEmitterInTheirBlendMode) {
  writeSolid("dot.png", 8, 8, 0xFFFFFFFFu);
  for (const bool additive : {false, true}) {
    SCOPED_TRACE(additive ? "additive" : "normal");
    engine::ParticleConfig c;
    c.maxParticles = 20;
    c.emissionRate = 200.f;
    c.lifespan = 10.f;
    c.startSize = 6.f;
    c.finishSize = 6.f;
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {1, 0, 0, 1};
    c.blendSource = 770;
    c.blendDestination = additive ? 1 : 771;
    c.textureFileName = "dot.png";
    c.textureKey = engine::services().assets().resolve("dot.png").value_or("");
    auto root = engine::Node::create();
    root->addChild(engine::ColorLayer::create(engine::Color4B{0, 255, 0, 255}, 100, 100));
    auto fx = engine::ParticleSystem::createWithConfig(c);
    fx->setPosition(50, 50);
    root->addChild(fx);
    fx->update(0.05f);
    ASSERT_GT(fx->particleCount(), 0u);
    auto pic = render(*root, 100, 100);
    EXPECT_TRUE(near(pic->at(50, 50), additive ? Rgba{255, 255, 0} : Rgba{255, 0, 0}));
    EXPECT_TRUE(near(pic->at(50, 56), Rgba{0, 255, 0}));  // beyond the particle's half size
    EXPECT_TRUE(near(pic->at(10, 10), Rgba{0, 255, 0}));
  }
}


TEST_F(RenderTest, EditBoxBackgroundFillsItsBox) {
  writeSolid("field.png", 10, 10, kBlue);
  auto root = engine::Node::create();
  auto field = engine::EditBox::create(engine::Size(60, 20), "field.png");
  field->setPosition(50, 50);
  root->addChild(field);
  auto pic = render(*root, 100, 100);
  expectBox(*pic, {20, 40, 80, 60}, kBluePx);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

TEST_F(RenderTest, RotatedImagesOfAnySizeKeepTheirAlphaAndBlending) {
  // Left half white at alpha 128, right half clear, turned 10 degrees over grey (and mirrored,
  // which draws it as triangles): the white half lightens the grey, blended halfway or added;
  // the clear half leaves it alone.
  // The grey fills the world's band, no more: its pre-scaled copy is no part of the check. One
  // renderer draws every picture, so each image is pre-scaled once a size and mirroring.
  keepRenderer_ = true;
  writeSolid("grey.png", 1000, 100, 0xFF808080u);
  const Rgba grey{128, 128, 128};
  for (int size : {200, 900, 1500}) {
    const std::string file = "half" + std::to_string(size) + ".png";
    writeImage(file, size, size, [size](int x, int) { return x < size / 2 ? 0x80FFFFFFu : 0u; });
    for (const bool mirrored : {false, true}) {
      for (const bool additive : {false, true}) {
        SCOPED_TRACE(testing::Message() << size << (mirrored ? " mirrored" : "")
                                        << (additive ? " additive" : " blended"));
        auto root = engine::Node::create();
        root->addChild(sprite("grey.png", {500, 50}));
        auto s = sprite(file, {500, 50});
        s->setRotation(10.f);
        if (mirrored) s->setScaleX(-1.f);
        if (additive) s->setBlendMode(engine::BlendMode::Additive);
        root->addChild(s);
        // 1.69 pixels a unit, like a 1080-wide phone, so the image is drawn pre-scaled; only a
        // band through the centre is filled, where the checks look.
        auto pic = render(*root, 1688, 169, 1000, 100);
        const int quarter = static_cast<int>(size * 0.25f * 1.688f);
        const int white = mirrored ? 844 + quarter : 844 - quarter;
        const int clear = mirrored ? 844 - quarter : 844 + quarter;
        EXPECT_TRUE(near(pic->at(white, 84), additive ? kWhitePx : Rgba{191, 191, 191}));
        EXPECT_TRUE(near(pic->at(clear, 84), grey));
      }
    }
  }
}

}  // namespace
}  // namespace render_test

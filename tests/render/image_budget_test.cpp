// Decoded images and their textures stay within the byte budget: what goes first is what was
// drawn longest ago, never what the frame being drawn shows; an image drawn only smaller than
// its file keeps only its drawn sizes; what was freed is read again when a frame shows it.
#include <filesystem>
#include <memory>

#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "engine/clipping_node.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// One 20 x 20 image, decoded or as a texture.
constexpr std::size_t kImage = 20 * 20 * 4;

class ImageBudgetTest : public KeptRendererTest {
 protected:
  ImageBudgetTest() : KeptRendererTest(20) {}
  void SetUp() override {
    KeptRendererTest::SetUp();
    // The budget is the process's: a screenshot renderer an earlier test kept would hold part
    // of it.
    releaseScreenshotRenderer();
    writeSolid("red.png", 20, 20, kRed);
    writeSolid("green.png", 20, 20, kGreen);
    writeSolid("blue.png", 20, 20, kBlue);
  }
  rendering::TextureCache& cache() { return renderer().textures(); }
  // One frame of the named image filling the picture at `scale`; the colour at the centre.
  Rgba frame(const char* image, float scale = 1.f) {
    auto root = engine::Scene::create();
    auto s = engine::Sprite::create(image);
    s->setPosition({10, 10});
    s->setScale(scale);
    root->addChild(s);
    return frameAt(*root, 10, 10);
  }
};

TEST_F(ImageBudgetTest, TheLeastRecentlyDrawnImageGoesFirstAndComesBackFromItsFile) {
  // Room for two images drawn at their own size (pixels and texture each).
  cache().setBudget(4 * kImage);
  EXPECT_TRUE(near(frame("red.png"), {255, 0, 0}));
  EXPECT_TRUE(near(frame("green.png"), {0, 255, 0}));
  EXPECT_EQ(cache().heldBytes(), 4 * kImage);
  // A third: red, drawn longest ago, is freed; green stays.
  EXPECT_TRUE(near(frame("blue.png"), {0, 0, 255}));
  EXPECT_LE(cache().heldBytes(), 4 * kImage);
  EXPECT_EQ(cache().imageCount(), 2u);

  // Green is still held: drawn again though its file is gone.
  std::filesystem::remove(dir_ / "green.png");
  EXPECT_TRUE(near(frame("green.png"), {0, 255, 0}));
  // Red was freed: read again from its file, which changed meanwhile.
  writeSolid("red.png", 20, 20, kBlue);
  EXPECT_TRUE(near(frame("red.png"), {0, 0, 255}));
  EXPECT_LE(cache().heldBytes(), 4 * kImage);
}

TEST_F(ImageBudgetTest, WhatTheFrameDrawsStaysEvenBeyondTheBudget) {
  cache().setBudget(kImage);
  auto root = engine::Scene::create();
  int x = 0;
  for (const char* name : {"red.png", "green.png", "blue.png"}) {
    auto s = engine::Sprite::create(name);
    s->setScaleX(0.25f);  // 5 pixels wide, side by side
    s->setPosition({2.5f + static_cast<float>(x), 10});
    root->addChild(s);
    x += 5;
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(near(frameAt(*root, 2, 10), {255, 0, 0}));
    EXPECT_TRUE(near(frameAt(*root, 7, 10), {0, 255, 0}));
    EXPECT_TRUE(near(frameAt(*root, 12, 10), {0, 0, 255}));
    // The three scaled copies are this frame's; the decoded pixels they came from are not.
    EXPECT_EQ(cache().scaledCount(), 3u);
    EXPECT_EQ(cache().heldBytes(), 3 * 5 * 20 * 4u);
  }
}

TEST_F(ImageBudgetTest, AnImageDrawnSmallerThanItsFileKeepsOnlyTheSizeItIsDrawnAt) {
  writeSolid("big.png", 40, 40, kGreen);
  // Room for the drawn 20 x 20 copy and a little more, not for the 40 x 40 pixels besides.
  cache().setBudget(2 * kImage);
  EXPECT_TRUE(near(frame("big.png", 0.5f), {0, 255, 0}));
  EXPECT_EQ(cache().imageCount(), 0u);
  EXPECT_EQ(cache().scaledCount(), 1u);
  EXPECT_EQ(cache().heldBytes(), kImage);
  // The drawn size needs no file; another size reads it again.
  std::filesystem::remove(dir_ / "big.png");
  EXPECT_TRUE(near(frame("big.png", 0.5f), {0, 255, 0}));
  writeSolid("big.png", 40, 40, kRed);
  EXPECT_TRUE(near(frame("big.png", 0.25f), {255, 0, 0}));
}

TEST_F(ImageBudgetTest, EveryCacheOfTheProcessCountsAgainstTheBudget) {
  cache().setBudget(4 * kImage);
  EXPECT_TRUE(near(frame("red.png"), {255, 0, 0}));
  const std::size_t before = rendering::TextureCache::processBytes();
  {
    // A second renderer (the screenshots' beside the window's) holding two images.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      rendering::SceneRenderer other(sdl);
      other.setLookAhead(false);
      for (const char* name : {"green.png", "blue.png"}) {
        auto root = engine::Scene::create();
        auto s = engine::Sprite::create(name);
        s->setPosition({10, 10});
        root->addChild(s);
        other.render(*root, engine::Size{20, 20});
      }
      EXPECT_EQ(rendering::TextureCache::processBytes(), before + other.textures().heldBytes());
      // This cache's next image finds the budget spent: what the process drew longest ago goes,
      // whichever cache holds it (red here, then the other renderer's green), until the whole
      // is back within the budget.
      EXPECT_TRUE(near(frame("green.png"), {0, 255, 0}));
      EXPECT_EQ(cache().imageCount(), 1u);
      EXPECT_EQ(cache().heldBytes(), 2 * kImage);
      EXPECT_EQ(other.textures().imageCount(), 1u);
      EXPECT_EQ(other.textures().heldBytes(), 2 * kImage);
      EXPECT_EQ(rendering::TextureCache::processBytes(), 4 * kImage);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes());
}

TEST_F(ImageBudgetTest, BuffersBesideTheImagesTakeTheirRoomFromThem) {
  cache().setBudget(4 * kImage);
  EXPECT_TRUE(near(frame("red.png"), {255, 0, 0}));
  EXPECT_TRUE(near(frame("green.png"), {0, 255, 0}));
  EXPECT_EQ(cache().imageCount(), 2u);
  {
    // A surface the size of an image's pixels and texture kept beside them: at the next frame
    // red, drawn longest ago, makes room for it.
    rendering::BudgetedBytes surface(2 * kImage);
    EXPECT_TRUE(near(frame("green.png"), {0, 255, 0}));
    EXPECT_EQ(cache().imageCount(), 1u);
    EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes() + 2 * kImage);
    rendering::BudgetedBytes moved = std::move(surface);
    EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes() + 2 * kImage);
  }
  EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes());

  // A clip by an image's shape draws through offscreen layers the size of the picture, and
  // reads the layer and its mask back over the clip's region (the whole picture here): they
  // count as long as the renderer keeps them.
  cache().setBudget(rendering::TextureCache::kDefaultBudget);
  auto root = engine::Scene::create();
  auto stencil = engine::Sprite::create("red.png");
  stencil->setPosition({10, 10});
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 255, 255}, 20, 20));
  root->addChild(clip);
  EXPECT_TRUE(near(frameAt(*root, 10, 10), {0, 0, 255}));
  EXPECT_GE(renderer().stats().layers, 1);
  EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes() + 3 * kImage + 2 * kImage);
}

}  // namespace
}  // namespace render_test

// On an accelerated renderer (WebGL in the browser, OpenGL in a window with a GPU) images are
// drawn from their own texture, stretched and mirrored by the GPU as they are drawn: the
// picture is the software renderer's within rounding, and no size an image is drawn at, however
// many a frame or an animation brings, makes a copy of it.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/edit_box.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "render/readable_texture.h"
#include "render/screenshot.h"
#include "render_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace render_test {
namespace {

using engine::Vec2;

class GpuScaling : public RenderTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps what it sets up for a context to the end, in a driver it unloads: not the
    // game's to free. What is allocated meanwhile is still checked for every other fault.
    __lsan_disable();
#endif
    // The image budget is the process's: a screenshot renderer an earlier test kept would hold
    // part of it.
    releaseScreenshotRenderer();
    writeQuadrants("quad.png");
    // SDL's offscreen video over Mesa's OpenGL: the renderers a phone's browser (OpenGL ES, as
    // WebGL) and a desktop window with a GPU (OpenGL) draw with.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("gpu", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == GetParam()) index = i;
    }
    ASSERT_GE(index, 0) << "no " << GetParam() << " renderer";
    sdl_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_ACCELERATED);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    ASSERT_FALSE(rendering::isSoftwareRenderer(sdl_));
    scene_ = std::make_unique<rendering::SceneRenderer>(sdl_);
  }

  void TearDown() override {
    scene_.reset();
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    RenderTest::TearDown();
  }

  // One frame of `root` on black into a w x h picture of a `worldW` x `worldH` world, by the
  // renderer kept across frames, read back.
  std::unique_ptr<Picture> frame(engine::Node& root, int w, int h, float worldW, float worldH) {
    if (target_ == nullptr || targetW_ != w || targetH_ != h) {
      if (target_ != nullptr) SDL_DestroyTexture(target_);
      target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      targetW_ = w;
      targetH_ = h;
    }
    EXPECT_NE(target_, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(sdl_, target_);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    scene_->render(root, engine::Size(worldW, worldH));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0)
        << SDL_GetError();
    SDL_SetRenderTarget(sdl_, nullptr);
    return std::make_unique<Picture>(s);
  }

  rendering::TextureCache& cache() { return scene_->textures(); }

  // 24 x 16 quadrants as seen on screen: top-left red, top-right green, bottom-left blue,
  // bottom-right white at half alpha. Which way round it lands shows any mirroring or turning.
  void writeQuadrants(const std::string& name) {
    writeImage(name, 24, 16, [](int x, int y) {
      if (y < 8) return x < 12 ? kRed : kGreen;
      return x < 12 ? kBlue : 0x80FFFFFFu;
    });
  }

  std::unique_ptr<rendering::SceneRenderer> scene_;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
};

// The GPU's picture is the software one within rounding: each pixel's colour lies within what
// the software picture has around it (its pixel and those up to `reach` away), so a stretched
// edge may fall a pixel either way and blend across it, but a misplaced, mis-sized or mirrored
// image shows. Turned images allow two: the software renderer samples their texels nearest.
::testing::AssertionResult sameWithinRounding(const Picture& gpu, const Picture& soft, int reach) {
  constexpr int kSlack = 12;
  int wrong = 0;
  std::string first;
  for (int y = 0; y < soft.height(); ++y) {
    for (int x = 0; x < soft.width(); ++x) {
      Rgba lo{255, 255, 255}, hi{0, 0, 0};
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const Rgba n = soft.at(std::clamp(x + dx, 0, soft.width() - 1),
                                 std::clamp(y + dy, 0, soft.height() - 1));
          lo = {std::min(lo.r, n.r), std::min(lo.g, n.g), std::min(lo.b, n.b)};
          hi = {std::max(hi.r, n.r), std::max(hi.g, n.g), std::max(hi.b, n.b)};
        }
      }
      const Rgba g = gpu.at(x, y);
      const auto out = [](int v, int a, int b) { return v < a - kSlack || v > b + kSlack; };
      if (out(g.r, lo.r, hi.r) || out(g.g, lo.g, hi.g) || out(g.b, lo.b, hi.b)) {
        if (wrong++ == 0) {
          const Rgba s = soft.at(x, y);
          first = "at " + std::to_string(x) + "," + std::to_string(y) + " gpu (" +
                  std::to_string(g.r) + "," + std::to_string(g.g) + "," + std::to_string(g.b) +
                  ") software (" + std::to_string(s.r) + "," + std::to_string(s.g) + "," +
                  std::to_string(s.b) + ")";
        }
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ, first " << first;
}

engine::ParticleConfig quadrantParticles() {
  engine::ParticleConfig c;
  c.maxParticles = 8;
  c.emissionRate = 60.f;
  c.lifespan = 10.f;
  c.startSize = 14.f;
  c.startSizeVariance = 6.f;
  c.finishSize = 40.f;
  c.speed = 250.f;
  c.angleVariance = 180.f;
  c.rotationStart = 0.f;
  c.rotationStartVariance = 60.f;  // some turned, some upright
  c.textureFileName = "quad.png";
  c.textureKey = engine::services().assets().resolve("quad.png").value_or("");
  return c;
}

TEST_P(GpuScaling, EveryWayAnImageIsDrawnLooksAsInSoftwareWithNoCopies) {
  struct Case {
    const char* what;
    std::function<void(engine::Node&)> build;
    float pxPerUnit = 1.f;
    int reach = 1;
    int draws = 0;  // the draws of the frame, when counted
  };
  const auto placed = [](float sx, float sy, float degrees = 0.f) {
    return [=](engine::Node& root) {
      auto s = sprite("quad.png", {50, 50});
      s->setScale(sx, sy);
      s->setRotation(degrees);
      root.addChild(s);
    };
  };
  const Case cases[] = {
      {"own size", placed(1, 1)},
      {"grown", placed(2.5f, 2.5f)},
      {"shrunk", placed(0.45f, 0.45f)},
      {"stretched and mirrored across", placed(-1.5f, 1)},
      {"squeezed and upside down", placed(1, -0.6f)},
      {"mirrored both ways", placed(-0.7f, -0.7f)},
      {"turned", placed(1.3f, 1.3f, 30.f), 1.f, 2},
      {"turned and mirrored", placed(-1.2f, 1.2f, 20.f), 1.f, 2},
      {"on a phone's pixels", placed(1.7f, 1.1f), 2.625f},
      {"a bar filled to 37 % across", [](engine::Node& root) {
         auto bar = engine::ProgressBar::create(engine::Sprite::create("quad.png"));
         bar->setPosition(50, 50);
         bar->setScale(2.2f);
         bar->setMidpoint({0, 0.5f});
         bar->setBarChangeRate({1, 0});
         bar->setPercentage(37);
         root.addChild(bar);
       }},
      {"a mirrored bar filled to 60 % upwards", [](engine::Node& root) {
         auto bar = engine::ProgressBar::create(engine::Sprite::create("quad.png"));
         bar->setPosition(50, 50);
         bar->setScale(-2.f, 2.5f);
         bar->setMidpoint({0.5f, 0});
         bar->setBarChangeRate({0, 1});
         bar->setPercentage(60);
         root.addChild(bar);
       }},
      {"a field's background", [](engine::Node& root) {
         auto field = engine::EditBox::create(engine::Size(70, 30), "quad.png");
         field->setPosition(50, 50);
         root.addChild(field);
       }},
      {"particles of many sizes", [](engine::Node& root) {
         auto fx = engine::ParticleSystem::createWithConfig(quadrantParticles());
         fx->setPosition(50, 50);
         root.addChild(fx);
         fx->update(0.11f);
         ASSERT_GT(fx->particleCount(), 5u);
       }, 1.f, 2, 2},  // the floor, and every particle in one draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = engine::Node::create();
    // A grey floor: the half-alpha quadrant blends over it.
    root->addChild(engine::ColorLayer::create(engine::Color4B{90, 90, 90, 255}, 100, 100));
    c.build(*root);
    const int side = static_cast<int>(100 * c.pxPerUnit);
    auto gpu = frame(*root, side, side, 100, 100);
    if (c.draws > 0) {
      EXPECT_EQ(scene_->stats().draws, c.draws);
    }
    auto soft = render(*root, side, side, 100, 100);
    EXPECT_TRUE(sameWithinRounding(*gpu, *soft, c.reach));
    EXPECT_EQ(cache().scaledCount(), 0u);
    EXPECT_EQ(cache().scaledBytes(), 0u);
  }
}

TEST_P(GpuScaling, AnImageGrowingAndTurningOverEveryFrameKeepsOnlyItsOwnTexture) {
  auto root = engine::Node::create();
  auto s = sprite("quad.png", {50, 50});
  root->addChild(s);
  // Off the picture, drawn later: read ahead of need, at no size of its own either.
  writeQuadrants("later.png");
  auto later = sprite("later.png", {300, 50});
  later->setScale(3.f);
  root->addChild(later);
  constexpr std::size_t kOwn = 24 * 16 * 4;
  for (int f = 0; f < 60; ++f) {
    SCOPED_TRACE(f);
    const float scale = 0.3f + 0.05f * static_cast<float>(f);
    s->setScale(f % 2 == 0 ? scale : -scale, scale);
    auto pic = frame(*root, 100, 100, 100, 100);
    cache().finishBackgroundWork();
    EXPECT_EQ(cache().scaledCount(), 0u);
    if (f % 10 == 9) {
      // Its top-left quadrant, mirrored on odd frames: red on the left becomes green.
      const int q = static_cast<int>(6.f * scale);
      EXPECT_TRUE(near(pic->at(50 - q, 50 + q / 2 + 1), kGreenPx));
      EXPECT_TRUE(near(pic->at(50 + q, 50 + q / 2 + 1), kRedPx));
    }
  }
  // Each image one texture of its own size whatever sizes were asked, the one read ahead too,
  // and no decoded pixels kept beside them.
  EXPECT_EQ(cache().imageCount(), 0u);
  EXPECT_EQ(cache().heldBytes(), 2 * kOwn);
}

// The pixels are freed once they are a texture, so the budget holds textures only; a texture
// freed for room comes back from the file when a frame draws its image again.
TEST_P(GpuScaling, AnImageIsHeldAsItsTextureAloneAndComesBackFromItsFile) {
  constexpr std::size_t kOwn = 24 * 16 * 4;
  writeQuadrants("other.png");
  // Room for one texture and a half.
  cache().setBudget(kOwn * 3 / 2);
  const auto drawn = [&](const char* image) {
    auto root = engine::Node::create();
    auto s = sprite(image, {50, 50});
    s->setScale(2.f);
    root->addChild(s);
    return frame(*root, 100, 100, 100, 100);
  };
  auto first = drawn("quad.png");
  EXPECT_EQ(cache().imageCount(), 0u);
  EXPECT_EQ(cache().heldBytes(), kOwn);
  // Another image takes the room: the first's texture goes.
  (void)drawn("other.png");
  EXPECT_EQ(cache().heldBytes(), kOwn);
  // Drawn again from its file, as it was the first time.
  auto again = drawn("quad.png");
  EXPECT_TRUE(near(again->at(30, 60), kRedPx));
  EXPECT_TRUE(near(again->at(70, 60), kGreenPx));
  EXPECT_TRUE(sameWithinRounding(*again, *first, 0));
  EXPECT_EQ(cache().imageCount(), 0u);
  EXPECT_EQ(cache().heldBytes(), kOwn);
}

// The GPU masks a layer by the stencil's alpha where the software renderer keeps or cuts each
// pixel whole by the threshold: a stretched stencil's soft edge may differ by two pixels.
TEST_P(GpuScaling, StencilsKeepAndCutAsInSoftware) {
  // A clear 40 x 40 image with an opaque 20 x 20 square in it; two small dots for a group.
  writeImage("stencil.png", 40, 40, [](int x, int y) {
    return (x >= 10 && x < 30 && y >= 10 && y < 30) ? kWhite : 0x00000000u;
  });
  writeSolid("dot.png", 12, 12, kWhite);
  struct Case {
    const char* what;
    bool inverted;
    float threshold;
    bool group;
    int layers;  // drawn through a layer; a box is a plain clip
  };
  const Case cases[] = {
      {"kept inside the shape", false, 0.05f, false, 1},
      {"cut out of the content", true, 0.f, false, 1},
      {"kept inside the stencil's box", false, 1.f, false, 0},
      {"cut by a group of images", true, 0.f, true, 1},
      {"cut by a box", true, 1.f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = engine::Node::create();
    root->addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 200, 255}, 100, 100));
    std::shared_ptr<engine::Node> stencil;
    if (c.group) {
      stencil = engine::Node::create();
      stencil->addChild(sprite("dot.png", {30, 50}));
      stencil->addChild(sprite("dot.png", {70, 40}));
    } else {
      stencil = sprite("stencil.png", {50, 50});
      stencil->setScale(1.5f);
    }
    auto clip = engine::ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    // Translucent content, so what the layer holds must be composed as it would be unclipped.
    clip->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 128}, 100, 100));
    auto q = sprite("quad.png", {50, 50});
    q->setScale(2.5f);
    clip->addChild(q);
    root->addChild(clip);
    auto gpu = frame(*root, 100, 100, 100, 100);
    EXPECT_EQ(scene_->stats().layers, c.layers);
    auto soft = render(*root, 100, 100, 100, 100);
    EXPECT_TRUE(sameWithinRounding(*gpu, *soft, 2));
  }
}

// Decoded on the drawing thread (as in the browser), a large picture's rows and its texture's
// bands take several frames' time; no frame is ready before the texture is whole, and the
// frame drawn then shows it as the software renderer does, waiting for nothing.
TEST_P(GpuScaling, OnTheDrawingThreadALargeTextureIsMadeOverFramesBeforeItIsDrawn) {
  writeImage("large.png", 240, 480, [](int x, int y) {
    if (y < 240) return x < 120 ? kRed : kGreen;
    return x < 120 ? kBlue : 0x80FFFFFFu;
  });
  cache().decodeOnThisThread();
  auto root = engine::Node::create();
  auto s = sprite("large.png", {50, 50});
  s->setScale(0.2f);
  root->addChild(s);
  constexpr int kSlicesAFrame = 8;
  int frames = 0;
  for (bool ready = false; !ready; ++frames) {
    ASSERT_LT(frames, 1000) << "never ready";
    int asked = 0;
    ready = scene_->prepare(*root, [&] { return ++asked <= kSlicesAFrame; }, engine::Size(100, 100));
    EXPECT_LE(asked, kSlicesAFrame + 1);
  }
  // 480 rows, one a slice, then the texture's bands.
  EXPECT_GT(frames, 480 / (kSlicesAFrame + 1));
  auto gpu = frame(*root, 100, 100, 100, 100);
  EXPECT_EQ(scene_->stats().waitedFor, 0);
  EXPECT_EQ(cache().scaledCount(), 0u);
  auto soft = render(*root, 100, 100, 100, 100);
  EXPECT_TRUE(sameWithinRounding(*gpu, *soft, 1));
}

// On the drawing thread, a screen's pictures that no frame draws yet are looked up ahead within
// the frame's time: a frame whose time is spent starts one of them, and the frames after it go
// on with the rest (not half a second later), each read in the time they leave.
TEST_P(GpuScaling, OnTheDrawingThreadAFrameOutOfTimeLooksAheadAtOneNewPictureAndTheNextAtTheRest) {
  writeSolid("shown.png", 10, 10, kRed);
  cache().decodeOnThisThread();
  auto root = engine::Node::create();
  root->addChild(sprite("shown.png", {50, 50}));
  constexpr int kLater = 5;
  for (int i = 0; i < kLater; ++i) {
    const std::string file = "later-" + std::to_string(i) + ".png";
    writeSolid(file, 10, 10, kBlue);
    auto s = sprite(file, {50, 50});
    s->setVisible(false);
    root->addChild(s);
  }
  const auto spent = [] { return false; };
  std::vector<std::size_t> held;
  for (int f = 0; f < kLater + 3; ++f) {
    (void)scene_->prepare(*root, spent, engine::Size(100, 100));
    // What the frame started is read in the time the frame leaves.
    cache().workAhead([] { return true; });
    held.push_back(cache().heldBytes());
  }
  // The shown picture and one more a frame until the screen's pictures are all in.
  const std::size_t picture = 10 * 10 * 4;
  for (int f = 0; f < kLater; ++f) EXPECT_EQ(held[f], picture * (f + 2)) << "frame " << f;
  EXPECT_EQ(held.back(), picture * (kLater + 1));
}

// A screen by class name, naming the screens it opens next.
class NamedScreen : public engine::Scene {
 public:
  NamedScreen(std::string name, std::vector<std::string> next)
      : name_(std::move(name)), next_(std::move(next)) {}
  [[nodiscard]] std::string className() const override { return name_; }
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return next_; }

 private:
  std::string name_;
  std::vector<std::string> next_;
};

// On the drawing thread, the spare time of a screen's frames decodes the pictures of the screen
// it opens next (by name, as an earlier visit showed them), into the room the budget leaves:
// the next screen's first frame finds them in, and what the running screen draws is never
// freed for them.
TEST_P(GpuScaling, OnTheDrawingThreadTheNextScreensPicturesAreReadAheadIntoTheBudgetsRoom) {
  constexpr int kSide = 100;
  const std::size_t picture = std::size_t{kSide} * kSide * 4;
  writeSolid("menu.png", kSide, kSide, kRed);
  writeSolid("level.png", kSide, kSide, kBlue);
  cache().decodeOnThisThread();
  auto menu = std::make_shared<NamedScreen>("Menu", std::vector<std::string>{"Level"});
  menu->addChild(sprite("menu.png", {50, 50}));
  auto level = std::make_shared<NamedScreen>("Level", std::vector<std::string>{"Menu"});
  level->addChild(sprite("level.png", {50, 50}));
  const auto plenty = [] { return true; };
  // Frames of `screen` until one is ready to draw, each with time for everything; answers how
  // many were held.
  const auto show = [&](engine::Node& screen) {
    int held = 0;
    while (!scene_->prepare(screen, plenty, engine::Size(100, 100))) ++held;
    cache().workAhead(plenty);
    return held;
  };
  // A first visit of each screen, then their pictures freed (the way a long game's budget
  // frees them).
  show(*level);
  show(*menu);
  engine::services().assets().releaseCachedImages();

  struct Case {
    const char* name;
    std::size_t budget;
    bool readAhead;
  };
  for (const Case c : {Case{"room for both", picture * 4, true},
                       Case{"room for the running screen's only", picture * 3 / 2, false}}) {
    SCOPED_TRACE(c.name);
    engine::services().assets().releaseCachedImages();
    cache().setBudget(c.budget);
    for (int f = 0; f < 4; ++f) show(*menu);
    EXPECT_EQ(cache().heldBytes(), c.readAhead ? 2 * picture : picture);
    // The menu's picture is still in, drawn without waiting.
    auto drawn = frame(*menu, 100, 100, 100, 100);
    EXPECT_EQ(scene_->stats().waitedFor, 0);
    EXPECT_TRUE(near(drawn->at(50, 50), kRedPx));
    // The level's first frame is ready at once, or waits for its picture.
    int asked = 0;
    const bool ready = scene_->prepare(*level, [&] { return ++asked <= 1; }, engine::Size(100, 100));
    EXPECT_EQ(ready, c.readAhead);
  }
  cache().setBudget(rendering::TextureCache::kDefaultBudget);
}

// The GPU draws the unchanged back of the frame again each frame: nothing is read back from it
// or kept in memory beside the images.
TEST_P(GpuScaling, AFrameThatStaysTheSameKeepsNoPictureOfItsBack) {
  writeSolid("floor.png", 100, 100, kBlue);
  auto root = engine::Node::create();
  root->addChild(sprite("floor.png", {50, 50}));
  root->addChild(sprite("quad.png", {30, 30}));
  root->addChild(sprite("quad.png", {70, 70}));
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    auto pic = frame(*root, 100, 100, 100, 100);
    EXPECT_TRUE(near(pic->at(50, 50), kBluePx));
    EXPECT_EQ(scene_->stats().kept, 0);
    EXPECT_FALSE(scene_->stats().backDrawn);
    EXPECT_EQ(rendering::TextureCache::processBytes(), cache().heldBytes());
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, GpuScaling, testing::Values("opengles2", "opengl"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace render_test

// A release of cached images asked of the asset catalog (the level screen asks when it is built)
// empties the renderer's texture cache before its next frame; until then the cache is kept.
#include <SDL.h>

#include <memory>

#include "desktop/scene_renderer.h"
#include "engine/layer.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace desktop_test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// One renderer kept across frames, drawing a 20 x 20 world onto a 20 x 20 picture.
class TextureReleaseTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<desktop::SceneRenderer>(sdl_);
  }
  void TearDown() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    RenderTest::TearDown();
  }
  // Draws a scene of the named 20 x 20 images and answers the colour at the centre.
  Rgba frame(std::initializer_list<const char*> images) {
    auto root = engine::Scene::create();
    for (const char* name : images) {
      auto s = engine::Sprite::create(name);
      s->setPosition({10, 10});
      root->addChild(s);
    }
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->render(*root, engine::Size(20, 20));
    SDL_RenderFlush(sdl_);
    return Picture(SDL_DuplicateSurface(surface_)).at(10, 10);
  }
  desktop::TextureCache& cache() { return renderer_->textures(); }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<desktop::SceneRenderer> renderer_;
};

TEST_F(TextureReleaseTest, ARequestedReleaseDropsEveryCachedImageBeforeTheNextFrame) {
  writeSolid("a.png", 20, 20, kRed);
  writeSolid("b.png", 20, 20, kRed);
  EXPECT_TRUE(near(frame({"a.png", "b.png"}), {255, 0, 0}));
  EXPECT_EQ(cache().imageCount(), 2u);

  // The file changes on disk: without a release the cached image is drawn.
  writeSolid("a.png", 20, 20, kBlue);
  EXPECT_TRUE(near(frame({"a.png"}), {255, 0, 0}));
  EXPECT_EQ(cache().imageCount(), 2u);

  // After a release only what the next frame draws is decoded again, from the file.
  engine::services().assets().releaseCachedImages();
  EXPECT_TRUE(near(frame({"a.png"}), {0, 0, 255}));
  EXPECT_EQ(cache().imageCount(), 1u);

  // One request is honoured once.
  writeSolid("a.png", 20, 20, kRed);
  EXPECT_TRUE(near(frame({"a.png"}), {0, 0, 255}));
}

}  // namespace
}  // namespace desktop_test

// A release of cached images asked of the asset catalog (the level screen asks when it is built)
// empties the renderer's texture cache before its next frame; until then the cache is kept.
#include <SDL.h>

#include <memory>

#include "render/scene_renderer.h"
#include "engine/layer.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// Scenes of 20 x 20 images drawn onto a 20 x 20 picture.
class TextureReleaseTest : public KeptRendererTest {
 protected:
  TextureReleaseTest() : KeptRendererTest(20) {}
  // Draws a scene of the named 20 x 20 images and answers the colour at the centre.
  Rgba frame(std::initializer_list<const char*> images) {
    auto root = engine::Scene::create();
    for (const char* name : images) {
      auto s = engine::Sprite::create(name);
      s->setPosition({10, 10});
      root->addChild(s);
    }
    return frameAt(*root, 10, 10);
  }
  rendering::TextureCache& cache() { return renderer().textures(); }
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
}  // namespace render_test

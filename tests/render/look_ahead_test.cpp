// Images of the running tree that a frame does not draw are decoded behind it, and nothing of
// that shows until a frame draws them: what it draws, and the one log line of a bad image.
#include <filesystem>
#include <memory>
#include <vector>

#include "render/scene_renderer.h"
#include "engine/debug_log.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// A tree drawn frame after frame onto 100 x 100 pixels.
class LookAheadTest : public KeptRendererTest {
 protected:
  LookAheadTest() : KeptRendererTest(100) {}
  void SetUp() override {
    KeptRendererTest::SetUp();
    root_ = engine::Node::create();
  }
  Rgba frameAt(int x, int y) { return KeptRendererTest::frameAt(*root_, x, y); }
  std::shared_ptr<engine::Sprite> add(const std::string& file, float x, float y) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    root_->addChild(s);
    return s;
  }

  engine::NodePtr root_;
};

// How a sprite waits out of the first frame's picture, and how it comes in.
struct Hiding {
  const char* how;
  void (*hide)(engine::Sprite&);
  void (*show)(engine::Sprite&);
};
const Hiding kHidings[] = {
    {"hidden", [](engine::Sprite& s) { s.setVisible(false); }, [](engine::Sprite& s) { s.setVisible(true); }},
    {"off screen", [](engine::Sprite& s) { s.setPosition(-500, 50); }, [](engine::Sprite& s) { s.setPosition(50, 50); }},
    {"shrunk to nothing", [](engine::Sprite& s) { s.setScale(0.f); }, [](engine::Sprite& s) { s.setScale(1.f); }},
    {"transparent", [](engine::Sprite& s) { s.setOpacity(0); }, [](engine::Sprite& s) { s.setOpacity(255); }},
};

TEST_F(LookAheadTest, AnImageNotDrawnYetIsReadAheadAndDrawsWhenItComesIn) {
  std::vector<engine::NodePtr> shown;
  for (const Hiding& h : kHidings) {
    SCOPED_TRACE(h.how);
    // Each case a screen of its own, coming up with the sprite out of the picture.
    shown.push_back(root_);
    root_ = engine::Node::create();
    const std::string file = std::string("later-") + std::to_string(&h - kHidings) + ".png";
    writeSolid(file, 10, 10, kRed);
    auto s = add(file, 50, 50);
    h.hide(*s);
    EXPECT_TRUE(near(frameAt(50, 50), kBlack));
    renderer().textures().finishBackgroundWork();
    // Read before it was drawn: the file is no longer needed.
    std::filesystem::remove(dir_ / file);
    h.show(*s);
    EXPECT_TRUE(near(frameAt(50, 50), kRedPx));
  }
}

TEST_F(LookAheadTest, AFrameDrawsAnImageStillBeingReadAhead) {
  // Large enough that its read is likely still under way when the next frame wants it.
  writeImage("big.png", 2000, 2000, [](int x, int y) { return (x ^ y) & 1 ? kRed : 0xFFFF0001u; });
  auto s = add("big.png", 50, 50);
  s->setScale(0.005f);
  s->setVisible(false);
  EXPECT_TRUE(near(frameAt(50, 50), kBlack));
  s->setVisible(true);
  EXPECT_TRUE(near(frameAt(50, 50), kRedPx));
}

TEST_F(LookAheadTest, AMissingOrBrokenImageIsReportedOnceByTheFrameThatDrawsIt) {
  writeSolid("missing.png", 10, 10, kRed);
  writeSolid("broken.png", 10, 10, kRed);
  // The sprites know their sizes; then one file goes and the other loses its pixels.
  auto missing = add("missing.png", 30, 50);
  auto broken = add("broken.png", 70, 50);
  std::filesystem::remove(dir_ / "missing.png");
  std::filesystem::resize_file(dir_ / "broken.png", std::filesystem::file_size(dir_ / "broken.png") / 2);
  missing->setVisible(false);
  broken->setVisible(false);
  engine::clearDebugLog();
  (void)frameAt(50, 50);
  renderer().textures().finishBackgroundWork();
  (void)frameAt(50, 50);
  EXPECT_TRUE(engine::takeDebugLogLines().empty()) << "nothing is said of images not drawn";

  missing->setVisible(true);
  broken->setVisible(true);
  (void)frameAt(50, 50);
  (void)frameAt(50, 50);
  const auto lines = engine::takeDebugLogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Image missing: missing.png");
  EXPECT_TRUE(lines[1].starts_with("Image unreadable: broken.png (")) << lines[1];
}

TEST_F(LookAheadTest, AReleaseOfCachedImagesDropsWhatWasBeingReadAhead) {
  writeImage("big.png", 2000, 2000, [](int x, int y) { return (x ^ y) & 1 ? kRed : 0xFFFF0001u; });
  writeSolid("shown.png", 10, 10, kRed);
  add("big.png", 50, 50)->setVisible(false);
  (void)frameAt(50, 50);
  engine::services().assets().releaseCachedImages();
  // The next screen shows one image: the one read ahead for the last never comes in.
  root_ = engine::Node::create();
  add("shown.png", 50, 50);
  EXPECT_TRUE(near(frameAt(50, 50), kRedPx));
  renderer().textures().finishBackgroundWork();
  (void)frameAt(50, 50);
  EXPECT_EQ(renderer().textures().imageCount(), 1u);
}

}  // namespace
}  // namespace render_test

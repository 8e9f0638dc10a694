// A frame drawn in bands on several threads is the frame drawn in one piece, pixel for pixel:
// on a small scene with every kind of drawing cut by the bands' edges, with the window's
// viewport below its banner, and on the game's own screens and busiest frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/play_screen_scene.h"
#include "bench/reveal_scene.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "render/scene_renderer.h"
#include "render_fixture.h"
#include "scenarios/scenario_script.h"
#include "script/headless_session.h"
#include "script/script_runner.h"

namespace render_test {
namespace {

// One picture, drawn in one piece or in bands by `threads` threads.
struct Canvas : SoftwarePicture {
  Canvas(int w, int h, unsigned threads) : SoftwarePicture(w, h) {
    scene->setOutputSurface(surface);
    scene->setBandThreads(threads);
    scene->setLookAhead(false);
  }
  void draw(engine::Node& root, std::optional<engine::Size> world,
            const std::optional<SDL_Rect>& viewport) {
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    if (viewport) SDL_RenderSetViewport(sdl, &*viewport);
    scene->render(root, world);
    SDL_RenderFlush(sdl);
  }
  [[nodiscard]] const std::uint32_t& at(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
};

std::string argb(std::uint32_t p) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", p);
  return text;
}

// The same frames drawn in one piece and by three threads in six bands.
struct TwoCanvases {
  TwoCanvases(int w, int h) : whole(w, h, 1), banded(w, h, 3) {}
  Canvas whole, banded;
};

// `root` drawn on black both ways, twice (the first frame decodes what it draws): where the
// pictures differ, how many pixels and the first.
::testing::AssertionResult drawsAlike(TwoCanvases& two, engine::Node& root,
                                      std::optional<engine::Size> world = std::nullopt,
                                      std::optional<SDL_Rect> viewport = std::nullopt) {
  Canvas& whole = two.whole;
  Canvas& banded = two.banded;
  const int w = whole.surface->w;
  const int h = whole.surface->h;
  for (int frame = 0; frame < 2; ++frame) {
    whole.draw(root, world, viewport);
    banded.draw(root, world, viewport);
    int differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
      // Rows alike as a whole first: pixel by pixel only where they are not.
      const std::uint32_t* a = &whole.at(0, y);
      const std::uint32_t* b = &banded.at(0, y);
      if (std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof *a) == 0) continue;
      for (int x = 0; x < w; ++x) {
        if (a[x] == b[x]) continue;
        if (differ++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
    if (differ > 0) {
      return ::testing::AssertionFailure()
             << differ << " pixels differ in frame " << frame << ", the first at (" << firstX
             << ", " << firstY << "): " << argb(whole.at(firstX, firstY)) << " whole, "
             << argb(banded.at(firstX, firstY)) << " banded";
    }
  }
  return ::testing::AssertionSuccess();
}

using BandedFramesTest = LabelRenderTest;

TEST_F(BandedFramesTest, EveryKindOfDrawingCutByTheBandsLooksAsInOnePiece) {
  // An opaque backdrop, shades, then images with soft alpha: tinted, faded, added, turned, mirrored
  // and turned (triangles), a translucent fill over everything, a turned fill, a label, a
  // scroll view's clip and a stencil's layer, each spanning several bands.
  writeImage("backdrop.png", 200, 300, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x % 256) << 16 |
           static_cast<std::uint32_t>(y % 256) << 8 | 0x40u;
  });
  writeImage("soft.png", 90, 140, [](int x, int y) {
    return static_cast<std::uint32_t>((x * 255 / 89) & 0xFF) << 24 | 0x00FF8000u |
           static_cast<std::uint32_t>(y & 0xFF);
  });
  writeImage("ring.png", 40, 40, [](int x, int y) {
    const int d = (x - 20) * (x - 20) + (y - 20) * (y - 20);
    return d < 400 && d > 100 ? 0xFFFFFFFFu : 0u;
  });
  writeSolid("shade.png", 120, 220, 0x80102030u);
  auto root = engine::Node::create();
  root->addChild(sprite("backdrop.png", {100, 150}));
  // One-colour images: a shade, tinted and faded, and one added.
  auto shade = sprite("shade.png", {80, 140});
  shade->setColor({200, 255, 120});
  shade->setOpacity(180);
  root->addChild(shade);
  auto glow = sprite("shade.png", {150, 170});
  glow->setBlendMode(engine::BlendMode::Additive);
  root->addChild(glow);
  auto tinted = sprite("soft.png", {60, 200});
  tinted->setColor({255, 128, 64});
  tinted->setOpacity(200);
  root->addChild(tinted);
  auto added = sprite("soft.png", {140, 120});
  added->setBlendMode(engine::BlendMode::Additive);
  root->addChild(added);
  auto turned = sprite("soft.png", {100, 160});
  turned->setRotation(23.f);
  root->addChild(turned);
  auto mirrored = sprite("soft.png", {120, 80});
  mirrored->setScaleX(-1.2f);
  mirrored->setRotation(-40.f);
  root->addChild(mirrored);
  root->addChild(engine::ColorLayer::create(engine::Color4B{20, 40, 200, 90}, 200, 170));
  auto turnedFill = engine::ColorLayer::create(engine::Color4B{250, 250, 0, 160}, 60, 90);
  turnedFill->setPosition(40, 60);
  turnedFill->setRotation(15.f);
  root->addChild(turnedFill);
  auto label = engine::Label::createWithTTF("Wardrobe|g", "DejaVuSans.ttf", 26);
  label->setTextColor({255, 255, 255, 230});
  label->enableOutline({0, 0, 0, 255}, 2);
  label->setPosition(100, 250);
  root->addChild(label);
  auto view = engine::ScrollView::create(engine::Size(70, 150));
  view->setPosition(5, 20);
  view->setContainerSize(engine::Size(70, 400));
  view->getContainer()->addChild(sprite("soft.png", {35, 100}));
  root->addChild(view);
  auto clip = engine::ClippingNode::create(sprite("ring.png", {150, 230}));
  clip->setAlphaThreshold(0.05f);
  clip->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 200}, 200, 300));
  root->addChild(clip);

  // Not a whole number of pixels per unit, and then below a banner as the window draws.
  TwoCanvases plain(203, 311);
  EXPECT_TRUE(drawsAlike(plain, *root, engine::Size(200, 300)));
  TwoCanvases belowBanner(203, 350);
  EXPECT_TRUE(drawsAlike(belowBanner, *root, engine::Size(200, 300), SDL_Rect{0, 39, 203, 311}));
}

// The game on its own content, as the scenarios play it.
class BandedGameFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  }
};

TEST_F(BandedGameFramesTest, TheScenariosScreensLookAsInOnePiece) {
  // Every screen the demo takes a picture of, in a window of a third of the phone's size.
  SessionOptions options;
  options.window = {360.f, 780.f};
  HeadlessSession session(options);
  TwoCanvases two(360, 780);
  ASSERT_TRUE(session.launch());
  std::ostringstream out, err;
  ScriptRunner runner(session, out, err);
  const std::string script = scenarios::scenarioScript(
      WARDROBE_SOURCE_DIR, scenarios::demoScenarios(WARDROBE_SOURCE_DIR), "@");
  std::istringstream lines(script);
  std::string chunk;
  int screens = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("screenshot ", 0) != 0) {
      chunk += line + "\n";
      continue;
    }
    std::istringstream in(chunk);
    ASSERT_EQ(runner.run(in), 0) << err.str();
    chunk.clear();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(drawsAlike(two, *scene)) << line;
    ++screens;
  }
  EXPECT_GE(screens, 10);
}

TEST_F(BandedGameFramesTest, TheBusiestFramesLookAsInOnePieceAtThePhonesSize) {
  {
    // The play screen in battle: the strip rolling, three bursts, the ring turning.
    auto session = playbench::launchGame();
    playbench::busiestFrame(*session);
    TwoCanvases two(1080, 2340);
    EXPECT_TRUE(drawsAlike(two, *engine::Director::getInstance().getRunningScene()))
        << "play screen";
  }
  // The reveal with both bars counting, the spotlight swinging and the confetti and stars.
  HeadlessSession session({});
  ASSERT_TRUE(session.launch());
  WinningClass* results = revealbench::busiestFrame(session);
  ASSERT_NE(results, nullptr);
  TwoCanvases two(1080, 2340);
  EXPECT_TRUE(drawsAlike(two, *results)) << "results reveal";
}

}  // namespace
}  // namespace render_test

// The kept back of the frame and covered items left out: frame after frame the picture is the
// one drawing every item gives, whatever changes between frames, and the saving shows in what
// the renderer reports.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "render_fixture.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "bench/play_screen_scene.h"
#include "scenarios/scenario_script.h"
#include "script/headless_session.h"
#include "script/script_runner.h"

namespace {

using render_test::RenderTest;

constexpr int kSide = 64;

// One renderer keeping what it may and one drawing every item in one piece, each on its own
// picture; the world shows below a band of `band` rows when given, as in the window.
class Canvas : render_test::SoftwarePicture {
 public:
  Canvas(bool plain, int w = kSide, int h = kSide, int band = 0)
      : SoftwarePicture(w, h + band), w_(w), h_(h + band), band_(band) {
    scene->setLookAhead(false);
    scene->setOutputSurface(surface);
    if (plain) {
      scene->setUseSolid(false);
      scene->setBandThreads(1);
    } else {
      // In bands, as the window draws: the kept back's copy among the frame's other calls.
      scene->setBandThreads(2);
    }
  }
  // Without `world`, the director's visible area fills the picture.
  void draw(engine::Node& root, std::optional<engine::Size> world = engine::Size(kSide, kSide)) {
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const SDL_Rect below{0, band_, w_, h_ - band_};
    SDL_RenderSetViewport(sdl, &below);
    scene->render(root, world);
    SDL_RenderFlush(sdl);
  }
  // Pixels that differ from the other canvas's.
  [[nodiscard]] int differences(const Canvas& other) const {
    int off = 0;
    for (int y = 0; y < h_; ++y) {
      const auto* a = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
      const auto* b = static_cast<const std::uint32_t*>(other.surface->pixels) + y * other.surface->pitch / 4;
      // Rows alike as a whole first: pixel by pixel only where they are not.
      if (std::memcmp(a, b, static_cast<std::size_t>(w_) * sizeof *a) == 0) continue;
      for (int x = 0; x < w_; ++x) off += a[x] != b[x];
    }
    return off;
  }
  rendering::SceneRenderer& renderer() { return *scene; }

 private:
  int w_, h_, band_;
};

class KeptBackTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writeSolid("back.png", kSide, kSide, 0xFF204060u);
    writeSolid("back2.png", kSide, kSide, 0xFF604020u);
    // A see-through layer with a solid middle, as the girl's layers are.
    writeImage("layer.png", 20, 30, [](int x, int y) {
      return (x > 4 && x < 15 && y > 4 && y < 25) ? 0xFFC08040u : 0x80FFFFFFu;
    });
    writeImage("layer2.png", 20, 30, [](int x, int) { return x < 10 ? 0x9000FF00u : 0x40FF00FFu; });
    writeSolid("panel.png", 30, 30, 0xFF808080u);
    writeSolid("small.png", 10, 10, 0xFFFF0000u);
    root_ = engine::Node::create();
    back_ = add("back.png", 32, 32);
    figure_ = engine::Node::create();
    root_->addChild(figure_);
    body_ = add("layer.png", 20, 30, figure_.get());
    dress_ = add("layer2.png", 24, 28, figure_.get());
  }

  // The scene and its making are open to the cases below, which change it.
 public:
  std::shared_ptr<engine::Sprite> add(const std::string& file, float x, float y,
                                      engine::Node* parent = nullptr) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    (parent != nullptr ? parent : root_.get())->addChild(s);
    return s;
  }

  // Both pictures of one frame; how many pixels differ.
 protected:
  int frame() {
    kept_.draw(*root_);
    plain_.draw(*root_);
    return kept_.differences(plain_);
  }

  Canvas kept_{false};
  Canvas plain_{true};

 public:
  engine::NodePtr root_, figure_;
  std::shared_ptr<engine::Sprite> back_, body_, dress_;
};

TEST_F(KeptBackTest, TheBackIsKeptOnceItStandsStillAndCopiedWhileItDoes) {
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(kept_.renderer().stats().kept, 0) << "nothing to compare with on the first frame";
  EXPECT_EQ(frame(), 0);
  EXPECT_TRUE(kept_.renderer().stats().backDrawn);
  EXPECT_EQ(kept_.renderer().stats().kept, 0) << "drawn, then taken from the picture";
  EXPECT_EQ(frame(), 0);
  EXPECT_FALSE(kept_.renderer().stats().backDrawn);
  // The backdrop, the figure's node and its two layers.
  EXPECT_EQ(kept_.renderer().stats().kept, 4);
  EXPECT_EQ(kept_.renderer().stats().draws, 1) << "one copy for the whole picture";
}

// Every way a frame can change what the kept back shows.
struct Change {
  const char* what;
  std::function<void(KeptBackTest&)> apply;
  bool keptAfter = true;  // still a solid backdrop to keep a back from
};

class KeptBackChange : public KeptBackTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptBackChange, ShowsOnTheFrameItHappensAndIsKeptAgainAfter) {
  for (int f = 0; f < 3; ++f) ASSERT_EQ(frame(), 0);
  ASSERT_EQ(kept_.renderer().stats().kept, 4);
  GetParam().apply(*this);
  EXPECT_EQ(frame(), 0) << GetParam().what;
  EXPECT_EQ(frame(), 0) << GetParam().what << ", the frame after";
  EXPECT_EQ(frame(), 0) << GetParam().what << ", two frames after";
  EXPECT_EQ(frame(), 0) << GetParam().what << ", three frames after";
  EXPECT_EQ(kept_.renderer().stats().kept > 0, GetParam().keptAfter) << GetParam().what;
}

const Change kChanges[] = {
    Change{"a layer tinted", [](KeptBackTest& t) { t.body_->setColor({255, 0, 0}); }},
    Change{"a layer moved", [](KeptBackTest& t) { t.dress_->setPosition(30, 20); }},
    Change{"a layer's image changed", [](KeptBackTest& t) { t.dress_->setTexture("small.png"); }},
    Change{"a layer faded", [](KeptBackTest& t) { t.dress_->setOpacity(100); }},
    Change{"a layer hidden", [](KeptBackTest& t) { t.body_->setVisible(false); }},
    Change{"layers swapped", [](KeptBackTest& t) { t.body_->setLocalZOrder(5); }},
    Change{"a layer added", [](KeptBackTest& t) { t.add("small.png", 10, 50, t.figure_.get()); }},
    Change{"a layer removed", [](KeptBackTest& t) { t.dress_->removeFromParent(); }},
    Change{"the figure scaled", [](KeptBackTest& t) { t.figure_->setScale(1.5f); }},
    Change{"the figure turned", [](KeptBackTest& t) { t.figure_->setRotation(20.f); }},
    Change{"the backdrop changed", [](KeptBackTest& t) { t.back_->setTexture("back2.png"); }},
    Change{"the backdrop made see-through",
           [](KeptBackTest& t) { t.back_->setTexture("layer.png"); }, false},
};

std::string caseName(const char* what) {
  std::string name = what;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptBackChange, ::testing::ValuesIn(kChanges),
                         [](const auto& change) { return caseName(change.param.what); });

TEST_F(KeptBackTest, UnderABandTheKeptBackIsCopiedWhereItWasDrawn) {
  Canvas kept(false, kSide, kSide, 10), plain(true, kSide, kSide, 10);
  for (int f = 0; f < 4; ++f) {
    kept.draw(*root_);
    plain.draw(*root_);
    EXPECT_EQ(kept.differences(plain), 0) << "frame " << f;
  }
  EXPECT_EQ(kept.renderer().stats().kept, 4);
}

TEST_F(KeptBackTest, AnItemAnActionMovesIsDrawnEachFrameNotKept) {
  auto& director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  scene->addChild(root_);
  director.runWithScene(scene);
  director.stepFrame();
  dress_->runAction(engine::act::moveBy(10.0, {20.f, 0.f}));
  for (int f = 0; f < 4; ++f) {
    director.stepFrame();
    EXPECT_EQ(frame(), 0);
  }
  EXPECT_EQ(kept_.renderer().stats().kept, 3) << "the backdrop, the figure's node and its body";
}

// What may leave an item out for being covered.
struct Cover {
  const char* what;
  std::function<void(engine::Sprite&)> make;
  bool hides;
};

class CoveredItems : public KeptBackTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(CoveredItems, AreLeftOutOnlyBehindWhatPaintsEveryPixelSolid) {
  add("small.png", 40, 40);
  auto panel = add("panel.png", 40, 40);
  GetParam().make(*panel);
  EXPECT_EQ(frame(), 0) << GetParam().what;
  // The root's own item, before the backdrop, is never drawn either.
  EXPECT_EQ(kept_.renderer().stats().hidden, GetParam().hides ? 2 : 1) << GetParam().what;
}

const Cover kCovers[] = {
    Cover{"a solid panel", [](engine::Sprite&) {}, true},
    Cover{"a solid panel tinted", [](engine::Sprite& s) { s.setColor({10, 200, 30}); }, true},
    Cover{"a panel not quite opaque", [](engine::Sprite& s) { s.setOpacity(254); }, false},
    Cover{"a panel that adds", [](engine::Sprite& s) { s.setBlendMode(engine::BlendMode::Additive); }, false},
    Cover{"a panel turned", [](engine::Sprite& s) { s.setRotation(30.f); }, false},
    Cover{"a panel with a see-through edge",
    [](engine::Sprite& s) { s.setTexture("layer.png"); }, false},
    Cover{"a panel too small", [](engine::Sprite& s) { s.setScale(0.3f); }, false}
};

// Without a kept back (as on the GPU) only what may cover is surveyed: the covers hide as
// they do with it, frame after frame, the unchanged ones by what they covered last frame.
TEST_P(CoveredItems, AreLeftOutAsWellWithoutAKeptBackFrameAfterFrame) {
  kept_.renderer().setKeepBack(false);
  add("small.png", 40, 40);
  auto panel = add("panel.png", 40, 40);
  GetParam().make(*panel);
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(frame(), 0) << GetParam().what << ", frame " << f;
    EXPECT_EQ(kept_.renderer().stats().hidden, GetParam().hides ? 2 : 1) << GetParam().what;
  }
}

INSTANTIATE_TEST_SUITE_P(Covers, CoveredItems, ::testing::ValuesIn(kCovers),
                         [](const auto& cover) { return caseName(cover.param.what); });

TEST_F(KeptBackTest, AnItemKeptInTheBackUnderACoverOutsideItShowsWhenTheCoverGoes) {
  // The panel stands in front of the kept figure but is not part of the back: it moves.
  auto panel = add("panel.png", 22, 30);
  auto& director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  scene->addChild(root_);
  director.runWithScene(scene);
  panel->runAction(engine::act::sequence({engine::act::wait(0.1), engine::act::moveBy(1.0, {30.f, 0.f})}));
  for (int f = 0; f < 60; ++f) {
    director.stepFrame();
    ASSERT_EQ(frame(), 0) << "frame " << f;
  }
}

// A cover that moves off what it hid, or whose content changes under it, shows it again in
// the very frame, with a kept back or without one.
TEST_F(KeptBackTest, WhatACoverHidShowsInTheFrameTheCoverMovesOff) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "with a kept back" : "without one");
    kept_.renderer().setKeepBack(keep);
    auto small = add("small.png", 40, 40);
    auto panel = add("panel.png", 40, 40);
    for (int f = 0; f < 3; ++f) ASSERT_EQ(frame(), 0);
    // The root's own item and the small picture; with a kept back both are in its picture.
    if (!keep) {
      EXPECT_EQ(kept_.renderer().stats().hidden, 2);
    }
    panel->setPosition(10, 10);
    EXPECT_EQ(frame(), 0);
    if (!keep) {
      EXPECT_EQ(kept_.renderer().stats().hidden, 1);
    }
    panel->setPosition(40, 40);
    for (int f = 0; f < 2; ++f) ASSERT_EQ(frame(), 0);
    small->setTexture("layer2.png");
    EXPECT_EQ(frame(), 0);
    panel->removeFromParent();
    EXPECT_EQ(frame(), 0);
    small->removeFromParent();
  }
}

TEST_F(KeptBackTest, TheKeptPictureCountsInTheImageBudgetAndGoesWhenNotKept) {
  for (int f = 0; f < 3; ++f) ASSERT_EQ(frame(), 0);
  const std::size_t held = rendering::TextureCache::processBytes();
  kept_.renderer().setKeepBack(false);
  EXPECT_EQ(held - rendering::TextureCache::processBytes(), std::size_t{kSide} * kSide * 4);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(kept_.renderer().stats().kept, 0);
}

// The game itself, a sixth of the phone's pixels a side, drawn by a renderer that keeps what
// it may and compared with drawing every item: through the whole-game chains (every sixteenth
// frame drawn, every second drawing compared), then the play screen's busiest moment frame
// by frame. What a drawing may keep depends only on the drawing before it, so drawing fewer
// frames than the game steps tests the same.
class KeptBackInTheGame : public ::testing::Test {
 protected:
  static constexpr int kW = 180, kH = 390;

  void watch(HeadlessSession& session, Canvas& kept, Canvas& plain, int drawEvery, int compareEvery) {
    session.setFrameObserver([&kept, &plain, drawEvery, compareEvery, this] {
      engine::Scene* scene = engine::Director::getInstance().getRunningScene();
      if (scene == nullptr || ++frames_ % drawEvery != 0) return true;
      kept.draw(*scene, std::nullopt);
      if (++drawn_ % compareEvery != 0) return true;
      plain.draw(*scene, std::nullopt);
      ++compared_;
      const int off = kept.differences(plain);
      if (off != 0 && failures_++ < 5) {
        ADD_FAILURE() << off << " pixels differ on frame " << frames_ << " of " << scene->className();
      }
      if (kept.renderer().stats().kept > 0 || kept.renderer().stats().backDrawn) ++keptFrames_;
      return true;
    });
  }

  int frames_ = 0, drawn_ = 0, compared_ = 0, failures_ = 0, keptFrames_ = 0;
};

struct Chain {
  const char* name;
  std::vector<std::string> scenarios;
};
const Chain kChains[] = {
    {"single_player", {"to_level_screen", "single_player_dress", "single_player_submit"}},
    {"won_battle", {"to_level_screen", "battle_dress", "battle_win"}},
    {"battle_time_up", {"to_level_screen", "battle_dress", "battle_time_up"}},
    {"exit_popup", {"to_level_screen", "single_player_dress", "exit_popup"}}};

class KeptBackInTheChains : public KeptBackInTheGame, public ::testing::WithParamInterface<Chain> {};

TEST_P(KeptBackInTheChains, EveryDrawingIsTheOneDrawingEveryItemGives) {
  HeadlessSession session({});
  ASSERT_TRUE(session.launch());
  Canvas kept(false, kW, kH), plain(true, kW, kH);
  watch(session, kept, plain, 16, 2);
  std::ostringstream out, err;
  ScriptRunner runner(session, out, err);
  std::istringstream script(scenarios::scenarioScript(WARDROBE_SOURCE_DIR, GetParam().scenarios));
  EXPECT_EQ(runner.run(script), 0) << err.str();
  session.setFrameObserver(nullptr);
  EXPECT_GT(compared_, 100) << frames_ << " frames";
  // Much of the game stands on a still backdrop, even seen every sixteenth frame.
  EXPECT_GT(keptFrames_, compared_ / 3) << keptFrames_ << " of " << compared_;
}

INSTANTIATE_TEST_SUITE_P(Chains, KeptBackInTheChains, ::testing::ValuesIn(kChains),
                         [](const auto& chain) { return std::string(chain.param.name); });

TEST_F(KeptBackInTheGame, TheBusiestPlayFrameIsTheOneDrawingEveryItemGives) {
  auto session = playbench::launchGame();
  Canvas kept(false, kW, kH), plain(true, kW, kH);
  playbench::busiestFrame(*session);
  watch(*session, kept, plain, 1, 1);
  session->advance(1.0);
  session->setFrameObserver(nullptr);
  EXPECT_EQ(compared_, 60);
  EXPECT_GT(keptFrames_, 50);
}

}  // namespace

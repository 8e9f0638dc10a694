// The game played as the browser plays it: its pictures decoded on the drawing thread a slice at
// a time, in frames whose work must stay short. A frame whose pictures are not all in is held:
// nothing is drawn and game time stands still until they are, so no frame ever shows a picture
// without its images, and no frame's decoding goes past its time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "desktop/game_window.h"
#include "desktop/window_game.h"
#include "engine/backends/manual_clock.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "tools/common/temp_folder.h"

namespace {

// The game in a small software window, decoding on its drawing thread as in the browser.
class HeldFrames : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(video_.ok()) << SDL_GetError();
    desktop::DesktopOptions o;
    o.zoom = 0.25f;
    o.softwareRenderer = true;
    o.offline = true;  // no ads over the game's picture
    o.storePath = (temp_.dir() / "saves.sqlite").string();
    o.decodeOnDrawingThread = true;
    game_ = std::make_unique<desktop::WindowGame>(o, std::make_unique<engine::ManualClock>());
    std::string why;
    ASSERT_TRUE(game_->start(why)) << why;
  }
  void TearDown() override {
    if (game_) game_->finish();
  }

  toolscommon::TempFolder temp_{"wardrobe-held-frames"};
  desktop::SdlVideo video_;
  std::unique_ptr<desktop::WindowGame> game_;
};

TEST_F(HeldFrames, AFrameIsDrawnOnlyWithAllItsPicturesAndGameTimeWaitsForThem) {
  desktop::WindowGame& game = *game_;
  auto& director = engine::Director::getInstance();

  // A slow decoder's clock: every question whether the frame's time lasts comes after a
  // slice of work (a few rows of a picture, one size scaled), and a frame has time for 150.
  constexpr int kSlicesAFrame = 150;
  int heldPasses = 0, afterHolds = 0;
  const std::uint64_t framesAtStart = director.frameCount();
  // The launch's first screen, then the play screen with its large pictures: each brings
  // pictures that take several frames' slices.
  bool playScreen = false;
  for (int pass = 0; pass < 3000 && director.frameCount() - framesAtStart < 420; ++pass) {
    if (!playScreen && director.frameCount() - framesAtStart >= 120) {
      director.replaceScene(createScreen("PlayArea"));
      playScreen = true;
    }
    int asked = 0;
    const bool wasHeld = game.held();
    const std::uint64_t framesBefore = director.frameCount();
    const bool drawn = game.playFrame(1.0 / 60.0, [&] { return ++asked <= kSlicesAFrame; });
    // The frame's decoding stops when its time is spent, the slice under way finished.
    ASSERT_LE(asked, kSlicesAFrame + 1) << "pass " << pass;
    EXPECT_EQ(game.held(), !drawn);
    if (wasHeld) {
      ASSERT_EQ(director.frameCount(), framesBefore) << "game time moved on in a held pass " << pass;
    }
    if (!drawn) {
      ++heldPasses;
      continue;
    }
    // Drawn with every picture already in: the drawing waited for none (it would have
    // decoded it on the spot, however long that took).
    ASSERT_EQ(game.window().scene().stats().waitedFor, 0) << "pass " << pass;
    if (wasHeld) ++afterHolds;
  }
  EXPECT_GT(director.frameCount() - framesAtStart, 400u) << "the game stalled";
  EXPECT_GT(heldPasses, 20) << "nothing waited for its pictures: the test shows nothing";
  EXPECT_GE(afterHolds, 2) << "the launch and the play screen each wait for their pictures";
}

// Each pass's time goes to the phase that spent it: a clock that only the game's step (10 ms a
// frame) and the decoding (1 ms a slice) move shows the step's time in the step alone, the
// decoding's in the frame's pictures and the work ahead, and nothing in the drawing.
TEST_F(HeldFrames, APassTimesItsPhasesApart) {
  desktop::WindowGame& game = *game_;
  auto& director = engine::Director::getInstance();
  double nowMs = 1000.0;
  game.timePhases([&] { return nowMs; });
  engine::Scene* launch = director.getRunningScene();
  ASSERT_NE(launch, nullptr);
  launch->schedule([&](float) { nowMs += 10.0; }, "phase-test-step");
  int drawn = 0, held = 0;
  for (int pass = 0; pass < 200 && director.getRunningScene() == launch; ++pass) {
    int asked = 0;
    const std::uint64_t before = director.frameCount();
    const bool wasDrawn = game.playFrame(1.0 / 60.0, [&] {
      nowMs += 1.0;
      return ++asked <= 40;
    });
    const desktop::FramePhases& p = game.lastPhases();
    SCOPED_TRACE("pass " + std::to_string(pass));
    EXPECT_DOUBLE_EQ(p.stepMs, 10.0 * static_cast<double>(director.frameCount() - before));
    EXPECT_DOUBLE_EQ(p.prepareMs + p.aheadMs, asked);
    EXPECT_DOUBLE_EQ(p.drawMs, 0.0);
    EXPECT_DOUBLE_EQ(p.presentMs, 0.0);
    if (wasDrawn) {
      ++drawn;
    } else {
      ++held;
      EXPECT_DOUBLE_EQ(p.aheadMs, 0.0) << "a held pass decodes nothing ahead";
    }
  }
  EXPECT_GT(drawn, 20);
  EXPECT_GT(held, 0) << "no pass waited for its pictures: the decoding's time shows nowhere";
}

}  // namespace

// The top banners' captions rendered before the first frame: the frames that later show a
// banner row find its captions in the text cache and render only the game's own labels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/game_window.h"
#include "desktop/window_game.h"
#include "engine/backends/manual_clock.h"
#include "tools/common/temp_folder.h"

namespace {

struct LaunchRun {
  std::size_t prepared = 0;
  std::vector<std::size_t> rendered;  // texts the frame rendered, frame by frame
  int firstBannerFrame = -1;
};

// The launch's first 250 frames, online, the captions prepared before them or not; the first
// network's banner comes at the 240th, and only the frames from the 220th on are drawn.
LaunchRun play(bool prepare) {
  toolscommon::TempFolder temp{"wardrobe-banners-ahead"};
  desktop::DesktopOptions o;
  o.zoom = 0.25f;
  o.softwareRenderer = true;
  o.lookButton = false;  // as in the browser, whose page has its own
  o.storePath = (temp.dir() / "saves.sqlite").string();
  desktop::WindowGame game(o, std::make_unique<engine::ManualClock>());
  std::string why;
  LaunchRun run;
  EXPECT_TRUE(game.start(why)) << why;
  if (prepare) game.prepareTopBanners();
  const auto& texts = game.window().scene().texts();
  run.prepared = texts.size();
  for (int frame = 0; frame < 250; ++frame) {
    const std::size_t before = texts.size();
    if (frame < 220) {
      game.advance(1.0 / 60.0);
    } else {
      EXPECT_TRUE(game.playFrame(1.0 / 60.0, [] { return true; }));
    }
    run.rendered.push_back(texts.size() - before);
    for (const desktop::HostPanel& p : game.host().panels()) {
      if (p.topBanner && run.firstBannerFrame < 0) run.firstBannerFrame = frame;
    }
  }
  game.finish();
  return run;
}

TEST(TopBannersAhead, FramesShowingBannersRenderNoCaptionOfTheirOwn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  const LaunchRun plain = play(false);
  const LaunchRun ahead = play(true);
  // Each network's banner alone and beside the cross-promotion one, and that one alone.
  EXPECT_GE(ahead.prepared, 5u);
  ASSERT_GE(plain.firstBannerFrame, 220) << "no banner drawn: the test saw nothing";
  ASSERT_EQ(ahead.firstBannerFrame, plain.firstBannerFrame);
  const auto first = static_cast<std::size_t>(plain.firstBannerFrame);
  EXPECT_GT(plain.rendered[first], ahead.rendered[first]);
  // Every other text a frame renders is the game's own, the same in both runs.
  for (std::size_t f = 0; f < plain.rendered.size(); ++f) {
    EXPECT_LE(ahead.rendered[f], plain.rendered[f]) << "frame " << f;
  }
}

}  // namespace

// The window's picture frame by frame, as a player sees it: the game's picture under the band
// of top banners, drawn by a renderer that keeps the back of the frame and leaves covered items
// out, is pixel for pixel the picture drawing every item in one piece gives. The play screen's
// first seconds change the kept back often (the girl dressed, panels sliding in), each change
// drawn once in full and then copied.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "desktop/game_window.h"
#include "engine/director.h"
#include "script/headless_session.h"

namespace {

// The window's whole output, the band included.
std::vector<std::uint32_t> windowPixels(SDL_Renderer* r) {
  SDL_RenderSetViewport(r, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

int differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int off = 0;
  for (std::size_t i = 0; i < a.size(); ++i) off += a[i] != b[i];
  return off;
}

struct Decoding {
  const char* name;
  bool onDrawingThread;
};
void PrintTo(const Decoding& d, std::ostream* os) { *os << d.name; }

class WindowPictures : public ::testing::TestWithParam<Decoding> {};

TEST_P(WindowPictures, ThePlayScreenKeptIsThePlayScreenDrawnWhole) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  SessionOptions options;
  options.assetDir = WARDROBE_ASSET_DIR;
  HeadlessSession session(options);
  ASSERT_TRUE(session.launch());

  desktop::DesktopOptions o;
  o.softwareRenderer = true;
  o.zoom = 0.25f;  // a 270 x 585 picture under a band of 38
  o.decodeOnDrawingThread = GetParam().onDrawingThread;
  constexpr int kBandPx = 150;  // the desktop host's banner at the phone's density
  desktop::GameWindow kept, whole;
  std::string why;
  ASSERT_TRUE(kept.open({1080, 2340}, kBandPx, o, why)) << why;
  ASSERT_TRUE(whole.open({1080, 2340}, kBandPx, o, why)) << why;
  whole.scene().setUseSolid(false);
  whole.scene().setBandThreads(1);

  const auto draw = [](desktop::GameWindow& w) {
    // However the window decodes, a frame is drawn once its pictures are all in.
    while (!w.sceneReady([] { return true; })) {
    }
    w.drawScene();
    return windowPixels(w.renderer());
  };
  int frames = 0, keptFrames = 0, failures = 0;
  session.setFrameObserver([&] {
    ++frames;
    const std::vector<std::uint32_t> a = draw(kept);
    const std::vector<std::uint32_t> b = draw(whole);
    if (kept.scene().stats().kept > 0) ++keptFrames;
    const int off = differences(a, b);
    if (off != 0 && failures++ < 5) {
      ADD_FAILURE() << off << " pixels differ on frame " << frames << " of the play screen ("
                    << kept.scene().stats().kept << " items kept)";
    }
    return true;
  });
  engine::Director::getInstance().replaceScene(createScreen("PlayArea"));
  session.advance(2.0);
  session.setFrameObserver(nullptr);
  EXPECT_EQ(failures, 0) << "of " << frames << " frames";
  // Most of the play screen stands still on its backdrop: the kept back is what is compared.
  EXPECT_GT(keptFrames, frames / 2) << keptFrames << " of " << frames;
}

INSTANTIATE_TEST_SUITE_P(Decodings, WindowPictures,
                         ::testing::Values(Decoding{"on_workers", false},
                                           Decoding{"on_the_drawing_thread", true}),
                         [](const auto& d) { return std::string(d.param.name); });

}  // namespace

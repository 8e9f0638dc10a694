// Without a GPU (here: `--software`) the window draws with SDL's software renderer into its own
// surface and presents that surface as it is: the framebuffer hint keeps SDL from putting a GL
// texture behind it, and no GL library is loaded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/game_window.h"

namespace {

bool glLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    for (const char* lib : {"libGL", "libEGL", "swrast", "libgallium", "llvmpipe"}) {
      if (line.find(lib) != std::string::npos) return true;
    }
  }
  return false;
}

TEST(GameWindow, WithoutAGpuItPresentsItsOwnSurfaceAndLoadsNoGl) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  desktop::DesktopOptions o;
  o.softwareRenderer = true;
  o.zoom = 0.25f;
  EXPECT_TRUE(desktop::presentsFromSurface(o));
  desktop::GameWindow window;
  std::string why;
  ASSERT_TRUE(window.open({1080, 2340}, 0, o, why)) << why;
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(window.renderer(), &info), 0);
  EXPECT_STREQ(info.name, "software");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
  window.drawScene();
  window.present();
  EXPECT_FALSE(glLoaded());
}

// A front end with less memory than the desktop (the browser) gives the window's images a
// budget of its own; without one they keep the renderer's.
TEST(GameWindow, TheImageBudgetGivenBindsTheWindowsImages) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  for (const std::size_t budget : {std::size_t{0}, std::size_t{96} << 20}) {
    desktop::DesktopOptions o;
    o.softwareRenderer = true;
    o.zoom = 0.25f;
    o.imageBudgetBytes = budget;
    desktop::GameWindow window;
    std::string why;
    ASSERT_TRUE(window.open({1080, 2340}, 0, o, why)) << why;
    EXPECT_EQ(window.scene().textures().budget(),
              budget > 0 ? budget : rendering::TextureCache::kDefaultBudget);
  }
}

}  // namespace

// A turned copy drawn straight into the output looks as SDL's software renderer turns it: the
// same place, direction, tint, alpha and blending, apart from single texels at its edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "render/scene_renderer.h"
#include "render_fixture.h"

namespace render_test {
namespace {

struct Shot {
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  Shot(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~Shot() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  // One frame of `root` over grey; with `straight`, turned copies go straight into the pixels.
  void draw(engine::Node& root, bool straight) {
    rendering::SceneRenderer scene(sdl);
    if (straight) scene.setOutputSurface(surface);
    scene.setBandThreads(1);
    SDL_SetRenderDrawColor(sdl, 90, 90, 90, 255);
    SDL_RenderClear(sdl);
    scene.render(root, engine::Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    SDL_RenderFlush(sdl);
  }
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
};

int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                 static_cast<int>((b >> shift) & 0xFFu)));
  }
  return gap;
}

TEST_F(RenderTest, TurnedCopiesLookAsSdlTurnsThem) {
  // Four quadrants of different colours and alphas, so a wrong turn, centre or mirror shows.
  writeImage("quads.png", 60, 40, [](int x, int y) {
    if (y < 20) return x < 30 ? 0xFFFF2020u : 0x8020FF20u;
    return x < 30 ? 0xC02020FFu : 0x00000000u;
  });
  struct Case {
    float degrees;
    bool additive;
    engine::Color3B tint;
    std::uint8_t opacity;
  };
  const Case cases[] = {{23.f, false, {255, 255, 255}, 255},
                        {-7.f, true, {255, 255, 255}, 200},
                        {90.f, false, {255, 128, 0}, 255},
                        {200.f, true, {100, 200, 255}, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << (c.additive ? " additive" : " blended"));
    auto root = engine::Node::create();
    auto s = engine::Sprite::create("quads.png");
    s->setPosition(100, 90);
    s->setScale(1.5f);
    s->setRotation(c.degrees);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    if (c.additive) s->setBlendMode(engine::BlendMode::Additive);
    root->addChild(s);
    Shot sdl(200, 180), straight(200, 180);
    sdl.draw(*root, false);
    straight.draw(*root, true);
    int covered = 0, off = 0;
    for (int y = 0; y < 180; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (sdl.at(x, y) != 0xFF5A5A5Au || straight.at(x, y) != 0xFF5A5A5Au) ++covered;
        // SDL places the turned image on whole pixels, so it may sit a pixel away.
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int sx = std::clamp(x + dx, 0, 199), sy = std::clamp(y + dy, 0, 179);
            near = channelGap(sdl.at(sx, sy), straight.at(x, y)) <= 3;
          }
        }
        if (!near) ++off;
      }
    }
    // Three quadrants of 30 x 20 texels at 1.5 pixels each show.
    EXPECT_GT(covered, 3500);
    EXPECT_LT(off, covered / 40) << off << " of " << covered;
  }
}

}  // namespace
}  // namespace render_test

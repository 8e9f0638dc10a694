/*
 * Supplies the render tests with pictures to check: it writes PNGs into a scratch asset folder,
 * draws a node tree into a 32-bit ARGB surface with SDL's software renderer, and reads single
 * pixels back. RenderTest::render gives a whole picture from a fresh or a kept renderer, while
 * KeptRendererTest::frameAt draws frame after frame with one renderer and returns one pixel.
 * RenderTest::SetUp has to run first in each fixture, since it makes the folder and points the
 * assets at it. Teardown runs from the scene renderer down to the surface.
 */
#include "render_fixture.h"

#include <SDL_image.h>

#include <optional>
#include <cstdlib>
#include <random>

#include "render/sdl_context.h"
#include "engine/director.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "engine/text_metrics.h"

namespace render_test {

Rgba Picture::at(int x, int y) const {
  // Surface rows run from the top: in a picture 100 high, y = 0 is row 99.
  const int row = s_->h - 1 - y;
  if (x < 0 || x >= s_->w || row < 0 || row >= s_->h) return {-1, -1, -1, -1};
  // The pitch is in bytes and may include padding, so a quarter of it is the step between rows in
  // 4-byte pixels.
  const auto* p = static_cast<const std::uint32_t*>(s_->pixels) +
                  static_cast<std::ptrdiff_t>(row) * (s_->pitch / 4) + x;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(*p, s_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

void RenderTest::SetUp() {
  // Set before the render libraries start, so that SDL needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  scratch_.emplace("wardrobe-render");
  dir_ = scratch_->dir();
  engine::services().resetToHeadless();
  engine::resetProcessState();
  engine::services().assets().setRoot(dir_.string());
  rendering::ensureRenderLibraries();
}

void RenderTest::TearDown() {
  kept_.reset();
  engine::resetProcessState();
  engine::services().resetToHeadless();
  scratch_.reset();
}

void RenderTest::writeImage(const std::string& name, int w, int h,
                            const std::function<std::uint32_t(int, int)>& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = paint(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void RenderTest::writeSolid(const std::string& name, int w, int h, std::uint32_t argb) {
  writeImage(name, w, h, [argb](int, int) { return argb; });
}

SoftwarePicture::SoftwarePicture(int w, int h)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
      sdl(SDL_CreateSoftwareRenderer(surface)),
      scene(std::make_unique<rendering::SceneRenderer>(sdl)) {}

SoftwarePicture::~SoftwarePicture() {
  // Reset by hand, because members are destroyed only after this body, when the SDL renderer would
  // already be gone.
  scene.reset();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// The renderer kept from one picture to the next, with the surface it draws on.
struct RenderTest::Kept : SoftwarePicture {
  Kept(int w, int h) : SoftwarePicture(w, h) {
    // Nothing of the last picture is kept but its images: each is drawn whole.
    scene->setKeepBack(false);
  }
};

std::unique_ptr<Picture> RenderTest::render(engine::Node& root, int w, int h, float worldW,
                                            float worldH) {
  const engine::Size world(worldW > 0 ? worldW : static_cast<float>(w),
                           worldH > 0 ? worldH : static_cast<float>(h));
  if (keepRenderer_) {
    // A change of size replaces the kept renderer, and the images it held go with it.
    if (!kept_ || kept_->surface->w != w || kept_->surface->h != h) kept_ = std::make_shared<Kept>(w, h);
    SDL_SetRenderDrawColor(kept_->sdl, 0, 0, 0, 255);
    SDL_RenderClear(kept_->sdl);
    kept_->scene->render(root, world);
    // SDL may queue draw calls; the surface holds the full picture only after the flush.
    SDL_RenderFlush(kept_->sdl);
    // A copy, because Picture frees its surface and the kept one is drawn on again.
    return std::make_unique<Picture>(SDL_DuplicateSurface(kept_->surface));
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  {
    rendering::SceneRenderer scene(r);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    scene.render(root, world);
    SDL_RenderFlush(r);
  }
  SDL_DestroyRenderer(r);
  // The surface outlives its renderer here and now belongs to the Picture.
  return std::make_unique<Picture>(s);
}

void LabelRenderTest::SetUp() {
  RenderTest::SetUp();
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             dir_ / "DejaVuSans.ttf");
  // Must follow the base SetUp, which resets the services.
  engine::services().setText(engine::makeFreeTypeMetrics());
}

void KeptRendererTest::SetUp() {
  RenderTest::SetUp();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, side_, side_, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface_, nullptr);
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  ASSERT_NE(sdl_, nullptr);
  renderer_ = std::make_unique<rendering::SceneRenderer>(sdl_);
}

void KeptRendererTest::TearDown() {
  renderer_.reset();
  // The pointers are null when an assertion ended SetUp early.
  if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  RenderTest::TearDown();
}

Rgba KeptRendererTest::frameAt(engine::Node& root, int x, int y) {
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  const auto side = static_cast<float>(side_);
  renderer_->render(root, engine::Size(side, side));
  SDL_RenderFlush(sdl_);
  return Picture(SDL_DuplicateSurface(surface_)).at(x, y);
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
  // The tolerance is inclusive: with 3, a wanted 128 accepts 125 to 131. Alpha is not compared.
  const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b
                                         << ") want (" << want.r << "," << want.g << ","
                                         << want.b << ")";
  }
  return ::testing::AssertionSuccess();
}

std::shared_ptr<engine::Sprite> sprite(const std::string& file, engine::Vec2 at,
                                       engine::Vec2 anchor) {
  auto s = engine::Sprite::create(file);
  s->setAnchorPoint(anchor);
  s->setPosition(at);
  return s;
}

}  // namespace render_test

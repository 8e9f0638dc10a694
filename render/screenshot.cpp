#include "render/screenshot.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "render/png_writer.h"
#include "render/scene_renderer.h"
#include "render/sdl_context.h"
#include "engine/debug_log.h"

namespace {

// The largest picture side accepted; beyond it the surface alone would be hundreds of MB.
constexpr int kMaxSide = 8192;

// One software surface and renderer kept between screenshots of the same size, so textures
// decoded and scaled for one picture serve the next.
struct ShotContext {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<rendering::SceneRenderer> scene;
  // The picture's pixels count against the images' budget while they are kept.
  rendering::BudgetedBytes surfaceBytes;
  ShotContext(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
      surfaceBytes.set(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(h));
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (renderer != nullptr) scene = std::make_unique<rendering::SceneRenderer>(renderer);
    if (scene) scene->setOutputSurface(surface);
    // A picture at a time: nothing is decoded for frames that may never come.
    if (scene) {
      scene->setLookAhead(false);
      scene->setKeepBack(false);
    }
  }
  ~ShotContext() {
    scene.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  ShotContext(const ShotContext&) = delete;
  ShotContext& operator=(const ShotContext&) = delete;
};

std::unique_ptr<ShotContext>& shotContext() {
  static std::unique_ptr<ShotContext> ctx;
  return ctx;
}

}  // namespace

namespace {

struct Ground {
  Uint8 r, g, b, a;
};

// The scene drawn on the kept surface; null (with one debug-log line) when it cannot be.
SDL_Surface* draw(engine::Node& root, std::optional<engine::Size> world, Ground ground,
                  int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSide || heightPx > kMaxSide) {
    engine::debugLogf("Screenshot size refused: %dx%d", widthPx, heightPx);
    return nullptr;
  }
  rendering::ensureRenderLibraries();
  auto& ctx = shotContext();
  if (!ctx || ctx->surface == nullptr || ctx->surface->w != widthPx || ctx->surface->h != heightPx) {
    ctx.reset();
    ctx = std::make_unique<ShotContext>(widthPx, heightPx);
  }
  if (!ctx->scene) {
    engine::debugLog("Screenshot renderer unavailable");
    ctx.reset();
    return nullptr;
  }
  SDL_SetRenderDrawColor(ctx->renderer, ground.r, ground.g, ground.b, ground.a);
  SDL_RenderClear(ctx->renderer);
  ctx->scene->render(root, world);
  SDL_RenderFlush(ctx->renderer);
  return ctx->surface;
}

bool drawAndWrite(engine::Node& root, std::optional<engine::Size> world, Ground ground,
                  int widthPx, int heightPx, const std::string& png,
                  std::span<const rendering::PngText> texts) {
  SDL_Surface* surface = draw(root, world, ground, widthPx, heightPx);
  if (surface == nullptr) return false;
  if (!rendering::writePngFast(*surface, png, texts)) {
    engine::debugLogf("Screenshot not written: %s", png.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writeScreenshot(engine::Node& root, int widthPx, int heightPx, const std::string& png) {
  return drawAndWrite(root, std::nullopt, {0, 0, 0, 255}, widthPx, heightPx, png, {});
}

bool writePicture(engine::Node& root, engine::Size world, int widthPx, int heightPx,
                  const std::string& png, std::span<const PictureText> texts) {
  std::vector<rendering::PngText> chunks;
  for (const PictureText& t : texts) chunks.push_back({t.keyword, t.text});
  return drawAndWrite(root, world, {0, 0, 0, 0}, widthPx, heightPx, png, chunks);
}

std::optional<ScreenPixels> screenPixels(engine::Node& root, int widthPx, int heightPx) {
  SDL_Surface* surface = draw(root, std::nullopt, {0, 0, 0, 255}, widthPx, heightPx);
  if (surface == nullptr) return std::nullopt;
  ScreenPixels out{widthPx, heightPx, std::vector<std::uint32_t>(
                                          static_cast<std::size_t>(widthPx) * heightPx)};
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < heightPx; ++y) {
    std::memcpy(out.argb.data() + static_cast<std::size_t>(y) * widthPx,
                bytes + static_cast<std::size_t>(y) * surface->pitch,
                static_cast<std::size_t>(widthPx) * sizeof(std::uint32_t));
  }
  return out;
}

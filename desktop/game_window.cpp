#include "desktop/game_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "render/readable_texture.h"
#include "render/sdl_context.h"
#include "desktop/window_mapping.h"
#include "engine/director.h"

namespace desktop {
namespace {

// A GPU shows as a device node of the kernel's graphics layer; without one, GL would be a
// software rasteriser, slower to load and to present through than the window's own surface.
// In the browser the canvas always draws through WebGL, in the browser's own GPU process: a
// surface presented from the page would hold the frame twice more in the page itself (the
// surface and the browser's copy of it for a 2D canvas).
bool hasGpu() {
#if defined(__EMSCRIPTEN__)
  return true;
#endif
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

}  // namespace

bool presentsFromSurface(const DesktopOptions& o) { return o.softwareRenderer || !hasGpu(); }

SdlVideo::SdlVideo() { ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

GameWindow::~GameWindow() {
  scene_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool GameWindow::open(engine::Size devicePx, int bandPx, const DesktopOptions& o,
                      std::string& why) {
  device_ = devicePx;
  bandPx_ = std::max(0, bandPx);
  rendering::ensureRenderLibraries();
  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &usable);
  DesktopOptions sized = o;
  sized.windowW = static_cast<int>(devicePx.width);
  sized.windowH = static_cast<int>(devicePx.height) + bandPx_;
  const float zoom = fitZoom(sized, usable.w, usable.h);
  const int w = std::max(1, static_cast<int>(devicePx.width * zoom));
  bandWindow_ = static_cast<int>(std::lround(static_cast<float>(bandPx_) * zoom));
  const int h = bandWindow_ + std::max(1, static_cast<int>(devicePx.height * zoom));
  window_ = SDL_CreateWindow("Wardrobe Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                             h, 0);
  if (window_ == nullptr) {
    why = std::string("no window: ") + SDL_GetError();
    return false;
  }
  const bool software = presentsFromSurface(o);
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ == nullptr) {
    // The software renderer draws into the window's own surface, presented as it is: without
    // the hint SDL would put a GL texture behind that surface, on a software GL where there
    // is no GPU. A value the player set in the environment wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    const SDL_Surface* surface = renderer_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface != nullptr) {
      surfaceBytes_.set(static_cast<std::size_t>(surface->pitch) *
                        static_cast<std::size_t>(surface->h));
    }
  }
  if (renderer_ == nullptr) {
    why = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  scene_ = std::make_unique<rendering::SceneRenderer>(renderer_);
  if (o.imageBudgetBytes > 0) scene_->textures().setBudget(o.imageBudgetBytes);
  if (o.decodeOnDrawingThread) scene_->textures().decodeOnThisThread();
  softwareOutput_ = rendering::isSoftwareRenderer(renderer_);
  return true;
}

float GameWindow::outputScale() const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  return static_cast<float>(outW) / device_.width;
}

WindowSplit GameWindow::split() const {
  WindowSplit s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  s.band = bandWindow_;
  return s;
}

engine::Vec2 GameWindow::toWorld(int x, int y) const {
  return windowToWorld(x, y, split(), engine::Director::getInstance().getVisibleSize());
}

engine::Vec2 GameWindow::toDevice(int x, int y) const {
  return windowToDevice(x, y, split(), device_);
}

bool GameWindow::inBand(int y) const { return desktop::inBand(y, split()); }

engine::Vec2 GameWindow::toBand(int x, int y) const {
  return windowToBand(x, y, split(), bandSize());
}

void GameWindow::setViewport(bool band) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const WindowSplit s = split();
  // The band in output pixels, from its height in window pixels (they differ on a dense display).
  const int bandOut = bandWindow_ * outH / std::max(1, s.height);
  const SDL_Rect area = band ? SDL_Rect{0, 0, outW, bandOut}
                             : SDL_Rect{0, bandOut, outW, outH - bandOut};
  SDL_RenderSetViewport(renderer_, &area);
}

void GameWindow::drawInGame() { setViewport(false); }

void GameWindow::drawInBand() { setViewport(true); }

void GameWindow::drawScene() {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The software renderer draws into the window's surface, which a resize replaces; the
  // frame is drawn there in bands.
  if (softwareOutput_) scene_->setOutputSurface(SDL_GetWindowSurface(window_));
  drawInGame();
  if (engine::Scene* sc = engine::Director::getInstance().getRunningScene()) scene_->render(*sc);
}

bool GameWindow::sceneReady(const rendering::TimeLeft& timeLeft) {
  engine::Scene* sc = engine::Director::getInstance().getRunningScene();
  if (sc == nullptr) return true;
  // Sized for the game's picture, as drawScene() draws it.
  drawInGame();
  return scene_->prepare(*sc, timeLeft);
}

void GameWindow::present() { SDL_RenderPresent(renderer_); }

}  // namespace desktop

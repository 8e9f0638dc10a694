// The window a phone's screen is shown in: an SDL window of the phone's pixel size times the
// zoom, with a band above the game's picture for the host's top banners, its renderer and the
// scene renderer that draws the game into it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/desktop_options.h"
#include "render/scene_renderer.h"
#include "desktop/window_mapping.h"
#include "engine/geometry.h"

namespace desktop {

// SDL's video and event subsystems, up for as long as this lives.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Whether the window draws in software and presents its own surface straight to the display
// (`--software`, or no GPU on the machine), never loading GL.
[[nodiscard]] bool presentsFromSurface(const DesktopOptions& o);

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens a window for a phone of `devicePx` pixels with a band `bandPx` device pixels tall
  // above it (0: none); false with `why`.
  bool open(engine::Size devicePx, int bandPx, const DesktopOptions& o, std::string& why);

  [[nodiscard]] rendering::SceneRenderer& scene() { return *scene_; }
  [[nodiscard]] const rendering::SceneRenderer& scene() const { return *scene_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  // Output pixels per phone pixel.
  [[nodiscard]] float outputScale() const;
  // A window pixel of the game's picture to the game's world and to the phone's screen pixels.
  [[nodiscard]] engine::Vec2 toWorld(int x, int y) const;
  [[nodiscard]] engine::Vec2 toDevice(int x, int y) const;
  // Whether a window pixel row is in the band, and a band pixel to band pixels (device pixels
  // from the band's top-left).
  [[nodiscard]] bool inBand(int y) const;
  [[nodiscard]] engine::Vec2 toBand(int x, int y) const;
  // The band's size in device pixels.
  [[nodiscard]] engine::Size bandSize() const { return {device_.width, static_cast<float>(bandPx_)}; }

  // Clears the frame and draws the running scene in the game's picture; present() shows it.
  void drawScene();
  // Decodes the running scene's pictures while `timeLeft` answers true; whether all are in,
  // so that drawScene() now shows no picture without its image (SceneRenderer::prepare).
  bool sceneReady(const rendering::TimeLeft& timeLeft);
  // Where the next drawing goes: the game's picture or the band (output pixels from its
  // top-left either way).
  void drawInGame();
  void drawInBand();
  void present();

 private:
  [[nodiscard]] WindowSplit split() const;
  void setViewport(bool band);

  engine::Size device_;
  int bandPx_ = 0;      // device pixels
  int bandWindow_ = 0;  // window pixels
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<rendering::SceneRenderer> scene_;
  bool softwareOutput_ = false;  // the renderer draws into the window's surface
  // The surface a software window draws into counts against the images' budget.
  rendering::BudgetedBytes surfaceBytes_;
};

}  // namespace desktop

// The window a phone's screen is shown in: an SDL window of the phone's pixel size times the
// zoom, its renderer and the scene renderer that draws the game into it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/desktop_options.h"
#include "desktop/scene_renderer.h"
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

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens a window for a phone of `devicePx` pixels; false with `why`.
  bool open(engine::Size devicePx, const DesktopOptions& o, std::string& why);

  [[nodiscard]] SceneRenderer& scene() { return *scene_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  // Output pixels per phone pixel.
  [[nodiscard]] float outputScale() const;
  // A window pixel to the game's world and to the phone's screen pixels.
  [[nodiscard]] engine::Vec2 toWorld(int x, int y) const;
  [[nodiscard]] engine::Vec2 toDevice(int x, int y) const;

  // Clears the frame and draws the running scene; present() shows it.
  void drawScene();
  void present();

 private:
  engine::Size device_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace desktop

// Small scenes for the renderer tests: tiny PNGs written into a temporary asset folder, and a
// software render of a tree to a surface whose pixels the tests read (1 pixel per unit unless
// a test asks otherwise, origin bottom-left like the world).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "render/scene_renderer.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "tools/common/temp_folder.h"

namespace render_test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

// One software picture: a w x h surface, SDL's software renderer drawing into it and our
// renderer on top, freed in that order's reverse.
struct SoftwarePicture {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<rendering::SceneRenderer> scene;
  SoftwarePicture(int w, int h);
  ~SoftwarePicture();
  SoftwarePicture(const SoftwarePicture&) = delete;
  SoftwarePicture& operator=(const SoftwarePicture&) = delete;
};

// The colours the scenes paint with (ARGB, as writeImage takes them) and read back.
inline constexpr std::uint32_t kRed = 0xFFFF0000u;
inline constexpr std::uint32_t kGreen = 0xFF00FF00u;
inline constexpr std::uint32_t kBlue = 0xFF0000FFu;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr Rgba kBlack{0, 0, 0};
inline constexpr Rgba kRedPx{255, 0, 0};
inline constexpr Rgba kGreenPx{0, 255, 0};
inline constexpr Rgba kBluePx{0, 0, 255};
inline constexpr Rgba kWhitePx{255, 255, 255};

// Colour at world-space pixel (x, y), y counted from the bottom.
class Picture {
 public:
  Picture(SDL_Surface* s) : s_(s) {}
  ~Picture() { SDL_FreeSurface(s_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  [[nodiscard]] Rgba at(int x, int y) const;
  [[nodiscard]] int width() const { return s_->w; }
  [[nodiscard]] int height() const { return s_->h; }

 private:
  SDL_Surface* s_;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `name` as a w x h PNG; `paint(x, y)` gives the ARGB of each pixel, y from the top.
  void writeImage(const std::string& name, int w, int h,
                  const std::function<std::uint32_t(int x, int y)>& paint);
  void writeSolid(const std::string& name, int w, int h, std::uint32_t argb);
  // Renders `root` (as a scene) onto a black w x h picture that shows a world of w x h units,
  // or of `worldW` x `worldH` units when given. A new renderer draws each picture, unless
  // keepRenderer_ is set: then one renderer (with the images it pre-scaled) draws every picture
  // of the same size, each as its first frame.
  [[nodiscard]] std::unique_ptr<Picture> render(engine::Node& root, int w, int h, float worldW = 0,
                                                float worldH = 0);

  std::optional<toolscommon::TempFolder> scratch_;
  std::filesystem::path dir_;
  bool keepRenderer_ = false;

 private:
  struct Kept;
  std::shared_ptr<Kept> kept_;
};

// With "DejaVuSans.ttf" in the asset folder and labels measured as they are drawn.
class LabelRenderTest : public RenderTest {
 protected:
  void SetUp() override;
};

// One renderer kept across frames, as the window keeps it, drawing a world of `side` x `side`
// units onto as many pixels.
class KeptRendererTest : public RenderTest {
 protected:
  explicit KeptRendererTest(int side) : side_(side) {}
  void SetUp() override;
  void TearDown() override;
  // One frame of `root` on black; the colour at world pixel (x, y).
  [[nodiscard]] Rgba frameAt(engine::Node& root, int x, int y);
  [[nodiscard]] rendering::SceneRenderer& renderer() { return *renderer_; }

 private:
  int side_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<rendering::SceneRenderer> renderer_;
};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 3);

// A sprite of `file` placed at `at` by its anchor (its centre unless given).
std::shared_ptr<engine::Sprite> sprite(const std::string& file, engine::Vec2 at,
                                       engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace render_test

// A gtest fixture for anything that runs on the engine without a window: headless services,
// a fresh process state, a private asset folder and a frame clock the test moves.
//
//   class MyTest : public wardrobe::test::HeadlessFixture {};
//   TEST_F(MyTest, Something) {
//     writePng("Button.png", 40, 20);             // a real image in the asset folder
//     auto& scene = runEmptyScene();              // running at once
//     auto button = engine::Sprite::create("Button.png");
//     scene.addChild(button);
//     button->runAction(engine::act::moveBy(0.5, {10, 0}));
//     stepSeconds(0.5);                           // 30 frames of 1/60 s
//   }
//
// The design resolution and the window are both 640 x 1136 (fixed width), so the visible
// size is 640 x 1136 unless a test changes the frame size.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "tools/common/temp_folder.h"

namespace engine {
class Scene;
}

namespace wardrobe::test {

// Writes a valid RGBA PNG of one colour; answers false when the file cannot be written.
bool writePng(const std::filesystem::path& path, int width, int height,
              engine::Color4B fill = {255, 255, 255, 255});

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of the director's fixed step (1/60 s).
  void stepFrames(int frames);
  // As many fixed-step frames as make `seconds` (rounded to the nearest frame).
  void stepSeconds(double seconds);
  // Starts a new empty scene as the running one, at once.
  engine::Scene& runEmptyScene();

  // Files in the test's own asset folder (the catalog's root). Names may contain folders.
  void writePng(const std::string& name, int width, int height,
                engine::Color4B fill = {255, 255, 255, 255});
  void writeAsset(const std::string& name, const std::string& bytes);
  [[nodiscard]] const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  void refreshCatalog();
  std::optional<toolscommon::TempFolder> scratch_;
  std::filesystem::path assetDir_;
};

}  // namespace wardrobe::test

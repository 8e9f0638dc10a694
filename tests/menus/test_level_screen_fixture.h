// The level screen on a launched game, with the helpers its tests share: points of
// the design turned into world points, the screen's labels and the stand-ins for the screens it
// leads to while those are not in the game.
#pragma once

#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/game_screen.h"
#include "app/screen_registry.h"
#include "tests/common/game/screen_fixture.h"

// A screen the level screen opens by name, standing in until the game has the real one.
class StandInScreen : public GameScreen {
 public:
  explicit StandInScreen(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] std::string className() const override { return name_; }

 private:
  std::string name_;
};

class LevelScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    launch();
  }
  // The level screen, with what the launch and building said put aside.
  void openLevel() {
    openScreen("LevelScreen");
    (void)soundsStarted();
    (void)host().takeCalls();
  }
  // A point of the 640 x 1136 design inside the level screen's main layer or a shown pop-up.
  static engine::Vec2 design(float x, float y) { return {x, y + GameLayerPositionY}; }
  // Registers a stand-in under `className` unless the game has that screen.
  static void standInFor(const std::string& className) {
    if (createScreen(className)) return;
    registerScreen(className, [className] { return std::make_shared<StandInScreen>(className); });
  }
  bool fieldIs(const char* name, bool value) { return screenFields()[name] == value; }
  bool showsText(const std::string& text) {
    for (const auto& t : visibleTexts()) {
      if (t == text) return true;
    }
    return false;
  }
};

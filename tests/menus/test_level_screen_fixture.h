// The level screen on a launched game, with the helpers its tests share: points of the design
// turned into world points, the screen's fields and labels.
#pragma once

#include <string>
#include <vector>

#include "app/game_globals.h"
#include "tests/common/game/screen_fixture.h"

class LevelScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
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
  bool fieldIs(const char* name, bool value) { return screenFields()[name] == value; }
  bool showsText(const std::string& text) {
    for (const auto& t : visibleTexts()) {
      if (t == text) return true;
    }
    return false;
  }
};

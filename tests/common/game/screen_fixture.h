// A launched game for screen tests: open a screen by class name, tap what a player taps, read
// what the screen shows, and step game time explicitly.
//
//   class LevelScreenTest : public ScreenTest {};
//   TEST_F(LevelScreenTest, SettingsOpen) {
//     launch();
//     openScreen("LevelScreen");
//     tapImage("SettingBtn.png");
//     stepSeconds(0.5);
//     EXPECT_EQ(screenFields()["settingsOpen"], true);
//   }
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/scripted_host.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "tests/common/game/app_fixture.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class ScreenTest : public AppTest {
 protected:
  // Reads the build's generated content (images with their real sizes, fonts) instead of the
  // test's empty asset folder. Call before launch().
  void useGameContent();
  // Registers a bare scene under `className` unless a screen of that name is in the game, so
  // that a screen can be tested leaving for one that is not built yet.
  void standInFor(const std::string& className);
  // Registers a bare scene under `className` in place of the game's own (the next launch
  // registers the game's again), to count the hand-overs to it: standInsMade().
  void standInAlways(const std::string& className);
  [[nodiscard]] static int standInsMade(const std::string& className);
  // Replaces the running scene with a new screen of that class and lets one frame pass so it
  // runs (the driver's `open`). Fails the test for an unknown name.
  void openScreen(const std::string& className);
  // A touch that begins and ends at the world point.
  void tap(engine::Vec2 world);
  // Taps the centre of the k-th effectively visible node showing `image`, front-most first
  // (the driver's `tap-image`); answers false, and taps nothing, when there is none.
  bool tapImage(const std::string& image, int k = 1);
  void backKey();
  // The running screen's "screen" fields, as `dump state` shows them.
  [[nodiscard]] nlohmann::json screenFields();
  [[nodiscard]] std::string runningClass();
  // Effectively visible nodes showing the image, front-most first.
  [[nodiscard]] std::vector<engine::Node*> visibleImages(const std::string& image);
  // The texts of every effectively visible label, back to front.
  [[nodiscard]] std::vector<std::string> visibleTexts();
  // Effect and music files started since the last call (headless audio), in order.
  [[nodiscard]] std::vector<std::string> soundsStarted();
  // The host calls to `method` among those recorded since the last host().takeCalls().
  [[nodiscard]] std::vector<engine::HostCallRecord> hostCallsTo(const std::string& method);
};

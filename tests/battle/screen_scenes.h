// The matchmaking and results screens as a player meets them: the game launched on its real
// content, a screen opened by name, and time stepped to moments counted from the frame the
// screen took over. The screens they leave for that are not in the game yet are stood in for by
// empty scenes of those names, so a test sees where a screen went.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/screen_registry.h"
#include "battle/winning_class.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "play/garment_rules.h"
#include "play/outfit_state.h"
#include "scenarios/looks.h"
#include "script/scene_dump.h"
#include "tests/common/game/screen_fixture.h"

class ScreenScene : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    for (const char* name : {"PlayArea", "LevelScreen", "LoadingScreen"}) standInFor(name);
    launch();
  }

  void open(const std::string& className) {
    openedAt_ = engine::Director::getInstance().frameCount();
    openScreen(className);
  }
  // Frames up to `seconds` after the screen took over (nearest frame of 1/60 s).
  void at(double seconds) {
    const auto target = openedAt_ + static_cast<std::uint64_t>(std::llround(seconds * 60.0));
    const auto now = engine::Director::getInstance().frameCount();
    ASSERT_GE(target, now) << "already past " << seconds << " s";
    stepFrames(static_cast<int>(target - now));
  }

  // The running screen's node of that name (as its layout names it), visible or not.
  engine::Node* named(const std::string& name) {
    for (const NodeView& v : nodesInDrawOrder(*runningScene()))
      if (v.node->getName() == name) return v.node;
    return nullptr;
  }
  std::string text(const std::string& labelName) {
    auto* label = dynamic_cast<engine::Label*>(named(labelName));
    return label ? label->getString() : std::string("<no label>");
  }
  // Every sprite showing `image`, visible or not, back to front.
  std::vector<engine::Sprite*> sprites(const std::string& image) {
    std::vector<engine::Sprite*> found;
    for (const NodeView& v : nodesInDrawOrder(*runningScene())) {
      auto* s = dynamic_cast<engine::Sprite*>(v.node);
      if (s && s->getFileName() == image) found.push_back(s);
    }
    return found;
  }
  void forgetSounds() { static_cast<void>(soundsStarted()); }
  int count(const std::vector<std::string>& sounds, const std::string& file) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
  }
  // "screen NAME" and "event NAME" records since the last call.
  std::vector<std::string> analyticsSince() {
    std::vector<std::string> out;
    for (const auto& r : analytics().take()) out.push_back(r.kind + " " + r.name);
    return out;
  }
  // The two records a screen name logged as both the screen and an event makes.
  static std::vector<std::string> screenAndEvent(const std::string& name) {
    return {"screen " + name, "event " + name};
  }
  std::vector<std::string> hostMethods() {
    std::vector<std::string> methods;
    for (const auto& call : host().takeCalls()) methods.push_back(call.method);
    return methods;
  }

  static int stored(const std::string& key) { return NativeBridge::GetUserDefaultInt(key); }

  // The results screen after a battle the player wins (a full look) or loses (none).
  void openBattle(bool win) {
    Playsingal = false;
    if (win) {
      scenarios::wearFullLook();
    } else {
      scenarios::wearNothing();
    }
    forgetSounds();
    analyticsSince();
    open("WinningClass");
  }

  WinningClass& results() {
    auto* screen = dynamic_cast<WinningClass*>(runningScene());
    EXPECT_NE(screen, nullptr) << "the results screen is not running";
    return *screen;
  }

 private:
  std::uint64_t openedAt_ = 0;
};

// The base of every screen: its class name written once, the factory and registration by that
// name, the analytics it logs when built, the one-touch and back-key listeners wired to
// overridable handlers, the screen's touch lock, and the fields the driver's `dump state` shows
// under "screen".
//
//   class LevelScreen : public Screen<LevelScreen> {
//    public:
//     static constexpr const char* kClassName = "LevelScreen";
//     bool init();                                  // builds the whole screen
//     nlohmann::json screenFields() const override; // {"settingsOpen": ..., ...}
//    private:
//     void onTouchBegan(const engine::Touch& t) override;
//   };
//   registerScreen<LevelScreen>();                  // in launch/game_screens.cpp
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/button_table.h"
#include "app/screen_registry.h"
#include "app/touch_lock.h"
#include "engine/input.h"
#include "engine/layer.h"

class GameScreen : public engine::Scene, public LiveButtonHolder {
 public:
  // The screen's own state under the names the game gives it; shown by `dump state`.
  [[nodiscard]] virtual nlohmann::json screenFields() const { return nlohmann::json::object(); }

  // Screens list their routed tables.
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override { return {}; }

  [[nodiscard]] const TouchLock& touchLock() const { return touchLock_; }

  // Analytics: the screen name (SetCurrentScreen) and, when given, an event (LogEvent). Public
  // for the parts a screen wires (the results screen's reveal logs the winner).
  static void logScreen(const std::string& screenName, const std::string& eventName = {});

 protected:

  // Registers the one-touch listener on this scene: every touch is claimed, and its phases go
  // to the handlers below.
  void listenForTouches();
  // Registers the key listener: the back key goes to onBackKey().
  void listenForBackKey();
  virtual void onTouchBegan(const engine::Touch& /*touch*/) {}
  virtual void onTouchMoved(const engine::Touch& /*touch*/) {}
  virtual void onTouchEnded(const engine::Touch& /*touch*/) {}
  virtual void onBackKey() {}

  // The wait actions on this node are the screen's touch lock (usually its backdrop).
  void lockTouchesOn(engine::Node* holder) { touchLock_.attach(holder); }
  TouchLock touchLock_;
};

// The factory and the class name of screen T, which names itself with kClassName and builds
// itself in `bool init()`. Screens that share a flow derive from that flow's class through
// `Base` (itself a GameScreen): class Acc_LodingScreen : public Screen<Acc_LodingScreen,
// EntryLoadingScreen>.
template <class T, class Base = GameScreen>
class Screen : public Base {
  static_assert(std::is_base_of_v<GameScreen, Base>);

 public:
  // A new screen, built; nullptr when building fails.
  [[nodiscard]] static engine::ScenePtr createScene() {
    auto scene = std::make_shared<T>();
    if (!scene->init()) return nullptr;
    return scene;
  }
  [[nodiscard]] std::string className() const override { return T::kClassName; }
};

// Registers screen T's factory under its class name.
template <class T>
void registerScreen() {
  registerScreen(T::kClassName, &T::createScene);
}

// The screens the loading screens hand over to, for tests that run before those screens are in
// the game or that count the hand-overs: a bare scene under the class name. The next launch
// registers the game's own screens again over any stand-in.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/game_screen.h"
#include "app/screen_registry.h"

class StandInScreen : public GameScreen {
 public:
  explicit StandInScreen(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] std::string className() const override { return name_; }

 private:
  std::string name_;
};

// Stand-ins made so far, by class name.
inline std::map<std::string, int>& standInsMade() {
  static std::map<std::string, int> made;
  return made;
}

// Registers a stand-in for `className` in place of whatever is registered.
inline void useStandIn(const std::string& className) {
  standInsMade()[className] = 0;
  registerScreen(className, [className] {
    ++standInsMade()[className];
    return std::make_shared<StandInScreen>(className);
  });
}

// Registers a stand-in for `className` unless the game registered the real screen.
inline void ensureScreen(const std::string& className) {
  const auto names = registeredScreens();
  if (std::find(names.begin(), names.end(), className) == names.end()) useStandIn(className);
}

// The first scene of a launch while the entry loading screen is not in the game yet: a backdrop,
// the girl in a finished look, the game's title and a pulsing "Loading...".
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"

class EntryLoadingPlaceholder : public engine::Scene {
 public:
  static engine::ScenePtr createScene();
  EntryLoadingPlaceholder();
  [[nodiscard]] std::string className() const override { return "EntryLoadingPlaceholder"; }

 private:
  bool init();
};

// The class name of the entry loading screen, run first when it is registered.
inline constexpr const char* kEntryLoadingScreenClass = "Acc_LodingScreen";

// The scene a launch starts with: the entry loading screen if it is registered, else the
// placeholder.
[[nodiscard]] engine::ScenePtr createFirstScene();

// The first scene of a launch while the entry loading screen is not in the game yet: a backdrop,
// the girl in a finished look, the game's title and a pulsing "Loading...".
#pragma once

#include <memory>
#include <string>

#include "app/game_screen.h"

class EntryLoadingPlaceholder : public Screen<EntryLoadingPlaceholder> {
 public:
  static constexpr const char* kClassName = "EntryLoadingPlaceholder";
  bool init();
  [[nodiscard]] nlohmann::json screenFields() const override;
};

// The class name of the entry loading screen, run first when it is registered.
inline constexpr const char* kEntryLoadingScreenClass = "Acc_LodingScreen";

// The scene a launch starts with: the entry loading screen if it is registered, else the
// placeholder.
[[nodiscard]] engine::ScenePtr createFirstScene();

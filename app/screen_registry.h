// Screen factories by class name, for the driver's `open` command and for QA.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"

using ScreenFactory = std::function<engine::ScenePtr()>;

// Registers a factory under the screen's class name ("PlayArea", "LevelScreen", ...).
void registerScreen(const std::string& className, ScreenFactory factory);
// A new scene of that class, or nullptr for an unknown name.
[[nodiscard]] engine::ScenePtr createScreen(const std::string& className);
[[nodiscard]] std::vector<std::string> registeredScreens();

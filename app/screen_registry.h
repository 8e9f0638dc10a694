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

// Layers one screen adds over another (the exit pop-up over the paused play screen), by class
// name too, so the screen that shows one does not include it.
using OverlayFactory = std::function<engine::NodePtr()>;
void registerOverlay(const std::string& className, OverlayFactory factory);
// A new layer of that class, or nullptr for an unknown name.
[[nodiscard]] engine::NodePtr createOverlay(const std::string& className);

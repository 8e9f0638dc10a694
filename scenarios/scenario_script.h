// The game's scenarios: driver scripts in scenarios/ that play the game by taps from
// launch, shared by the end-to-end tests, the benchmarks and the headless demo. A scenario's
// "@SHOTS@" lines are the demo's screenshots.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace scenarios {

// The named scenarios one after the other ("to_level_screen", "battle_win", ...), read from
// `sourceDir`/scenarios/NAME.script. Without `shotsDir` the screenshot lines are left
// out; with it, "@SHOTS@" names that folder. Throws std::runtime_error for a missing scenario.
[[nodiscard]] std::string scenarioScript(const std::filesystem::path& sourceDir,
                                         std::span<const std::string> names,
                                         const std::string& shotsDir = {});
[[nodiscard]] std::string scenarioScript(const std::filesystem::path& sourceDir,
                                         std::initializer_list<std::string> names,
                                         const std::string& shotsDir = {});

// The demo's scenarios, in order (scenarios/demo.list, which scripts/play reads too).
[[nodiscard]] std::vector<std::string> demoScenarios(const std::filesystem::path& sourceDir);

}  // namespace scenarios

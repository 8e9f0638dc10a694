// The game's scenarios: driver scripts in scripts/scenarios/ that play the game by taps from
// launch, shared by the end-to-end tests, the benchmarks and the headless demo. A scenario's
// "@SHOTS@" lines are the demo's screenshots.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace toolscommon {

// The named scenarios one after the other ("to_level_screen", "battle", ...), read from
// `sourceDir`/scripts/scenarios/NAME.script. Without `shotsDir` the screenshot lines are left
// out; with it, "@SHOTS@" names that folder. Throws std::runtime_error for a missing scenario.
[[nodiscard]] std::string scenarioScript(const std::filesystem::path& sourceDir,
                                         std::initializer_list<std::string> names,
                                         const std::string& shotsDir = {});

}  // namespace toolscommon

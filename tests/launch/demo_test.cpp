// The headless demo shows every screen of both modes: each of its screenshots is written and
// shows the screen it is named for ("NN-Class-what.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/game/driver_script.h"
#include "scenarios/scenario_script.h"
#include "tools/common/temp_folder.h"

namespace {

// The class a screenshot is named for: "07-LoadingScreen.png" and "13-WinningClass-bonus-box.png"
// give LoadingScreen and WinningClass.
std::string namedClass(const std::string& file) {
  const std::string stem = std::filesystem::path(file).stem().string();
  const auto start = stem.find('-') + 1;
  return stem.substr(start, stem.find('-', start) - start);
}

TEST(Demo, EveryScreenshotIsWrittenAndShowsTheScreenItIsNamedFor) {
  toolscommon::TempFolder shots("wardrobe-demo");
  const std::string demo = scenarios::scenarioScript(
      WARDROBE_SOURCE_DIR, scenarios::demoScenarios(WARDROBE_SOURCE_DIR), shots.path());
  // After each screenshot, the state of that moment.
  std::string script;
  std::vector<std::string> files;
  std::istringstream in(demo);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("dump ", 0) == 0) continue;
    script += line + "\n";
    if (line.rfind("screenshot ", 0) == 0) {
      files.push_back(line.substr(std::string("screenshot ").size()));
      script += "dump state\n";
    }
  }
  // A phone's shape at a third of its size: the checks read the files and the scenes, and a
  // ninth of the pixels draws and writes the same screens.
  SessionOptions options;
  options.window = {360.f, 780.f};
  const ScriptResult r = runScript(script, options);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.lines();
  ASSERT_EQ(states.size(), files.size());

  std::set<std::string> shown;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_GT(std::filesystem::file_size(files[i]), 0u) << files[i];
    EXPECT_EQ(states[i]["scene"], namedClass(files[i])) << files[i];
    shown.insert(states[i]["scene"].get<std::string>());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Acc_LodingScreen", "MainScreen", "LevelScreen",
                                          "PlayArea", "WinningClass", "LoadingScreen",
                                          "Battle_Connecting"}));
}

}  // namespace

// The whole game from launch, played by taps alone through the driver: these catch a broken
// hand-over between screens. Each test plays the scenarios of scripts/scenarios/ and reads the
// state the driver dumps at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/game/driver_script.h"
#include "tools/common/scenario_script.h"

namespace {

using nlohmann::json;

std::string scenarios(std::initializer_list<std::string> names) {
  return toolscommon::scenarioScript(WARDROBE_SOURCE_DIR, names);
}

// The scenarios, then `dump log` and `dump state`: answers the log and the state.
struct Played {
  json log;
  json state;
};
Played play(std::initializer_list<std::string> names, const std::string& more = {}) {
  const ScriptResult r = runScript(scenarios(names) + more + "dump log\ndump state\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  if (lines.size() < 2) return {};
  return {lines[lines.size() - 2], lines.back()};
}

std::vector<std::string> musicStarted(const json& log) {
  std::vector<std::string> files;
  for (const auto& e : log["audio"])
    if (e["what"] == "music-start") files.push_back(e["file"]);
  return files;
}

TEST(WholeGame, LaunchReachesTheLevelScreenThroughTheMenuWithTheMenuMusicOnce) {
  const Played p = play({"to_level_screen"});
  EXPECT_EQ(p.state["scene"], "LevelScreen");
  EXPECT_EQ(musicStarted(p.log), std::vector<std::string>{"CollegeMusicSoun.mp3"});
  // The first launch decides no rating yet.
  EXPECT_EQ(p.state["store"]["FirstTimeRateUs"]["value"], true);
  EXPECT_EQ(p.state["globals"]["RateUsManage"], false);
}

TEST(WholeGame, TheExitPopUpAbandonsAGameForANewLevelScreen) {
  const Played p = play({"to_level_screen", "single_player_dress", "exit_popup"}, "wait 2\n");
  EXPECT_EQ(p.state["scene"], "LevelScreen");
  const json& g = p.state["globals"];
  EXPECT_EQ(g["open_check"], 0);
  EXPECT_EQ(g["LevelRateCount"], 0);
  EXPECT_EQ(g["TotalCoin"], 1000);
  EXPECT_EQ(g["SingalPlayerGamePlay"], 0) << "nothing of the game is booked";
  EXPECT_EQ(p.state["store"]["SingalPlayerGamePlay"]["value"], 0);
  // The engine runs again: the level screen's pulse has gone round.
  EXPECT_GT(p.state["screen"]["pulseCycles"].get<int>(), 0);
}

}  // namespace

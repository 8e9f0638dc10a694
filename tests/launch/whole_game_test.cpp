// The whole game from launch, played by taps alone through the driver: these catch a broken
// hand-over between screens. Each test plays scenarios of scenarios/ (their `dump state`
// lines show the results screen) and then dumps the log and the final state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/game/driver_script.h"
#include "scenarios/scenario_script.h"

namespace {

using nlohmann::json;

struct Played {
  std::vector<json> states;  // every `dump state` line, the final state last
  json log;                  // everything logged since launch
  [[nodiscard]] const json& last() const { return states.back(); }
  // The first dumped state of a screen.
  [[nodiscard]] json on(const std::string& scene) const {
    for (const json& s : states)
      if (s["scene"] == scene) return s;
    return json::object();
  }
};

Played play(std::initializer_list<std::string> names, SessionOptions options = {}) {
  const std::string script =
      scenarios::scenarioScript(WARDROBE_SOURCE_DIR, names) + "dump log\ndump state\n";
  const ScriptResult r = runScript(script, std::move(options));
  EXPECT_EQ(r.status, 0) << r.err;
  Played p;
  for (const json& line : r.lines()) {
    if (line.contains("scene")) {
      p.states.push_back(line);
    } else {
      p.log = line;
    }
  }
  if (p.states.empty()) p.states.push_back(json::object());
  return p;
}

int stored(const json& state, const char* key) { return state["store"][key]["value"].get<int>(); }

std::vector<std::string> musicStarted(const json& log) {
  std::vector<std::string> files;
  for (const auto& e : log["audio"])
    if (e["what"] == "music-start") files.push_back(e["file"]);
  return files;
}

bool loggedEvent(const json& log, const std::string& name) {
  for (const auto& a : log["analytics"])
    if (a["kind"] == "event" && a["name"] == name) return true;
  return false;
}

constexpr int kFirstCoins = 1000;

// The coins the results screen drew for the game (read when its bonus box was open), checked
// paid in full: the game ends on the level screen with TotalCoin, global and stored, grown by
// exactly that.
int expectPaidBackOnTheLevelScreen(const Played& p) {
  const json results = p.on("WinningClass");
  EXPECT_FALSE(results.empty()) << "the submit reached the results screen";
  if (results.empty()) return 0;
  const int earned = results["screen"]["EarnCoin"].get<int>();
  EXPECT_GT(earned, 0);
  const json& end = p.last();
  EXPECT_EQ(end["scene"], "LevelScreen");
  EXPECT_EQ(end["globals"]["TotalCoin"], kFirstCoins + earned);
  EXPECT_EQ(stored(end, "TotalCoin"), kFirstCoins + earned);
  return earned;
}

TEST(WholeGame, LaunchReachesTheLevelScreenThroughTheMenuWithTheMenuMusicOnce) {
  const Played p = play({"to_level_screen"});
  EXPECT_EQ(p.last()["scene"], "LevelScreen");
  EXPECT_EQ(musicStarted(p.log), std::vector<std::string>{"CollegeMusicSoun.mp3"});
  // The first launch decides no rating yet.
  EXPECT_EQ(p.last()["store"]["FirstTimeRateUs"]["value"], true);
  EXPECT_EQ(p.last()["globals"]["RateUsManage"], false);
}

TEST(WholeGame, ASinglePlayerGamePaysItsBonusBoxAndComesBackToTheLevelScreen) {
  const Played p = play({"to_level_screen", "single_player_dress", "single_player_submit"});
  const int earned = expectPaidBackOnTheLevelScreen(p);
  const json& end = p.last();
  EXPECT_EQ(stored(end, "SingalPlayerGamePlay"), 1);
  EXPECT_EQ(stored(end, "SingalPlayerEarnCoin"), earned);
  EXPECT_EQ(stored(end, "MultiPlayerGamePlay"), 0);
  // Online and more than a minute after launch: the loading screen shows its ad variant.
  EXPECT_EQ(p.on("LoadingScreen")["screen"]["variant"], "ad");
  // The menu music, then the play music of a single-player game, which the coin flight leaves
  // playing into the loading and level screens.
  EXPECT_EQ(musicStarted(p.log),
            (std::vector<std::string>{"CollegeMusicSoun.mp3", "PlayBGMusic.mp3"}));
}

TEST(WholeGame, AWonBattleIsBookedPaidAndComesBackToTheLevelScreen) {
  const Played p = play({"to_level_screen", "battle_dress", "battle_win"});
  // Eight dressed categories win the first battles after a launch.
  ASSERT_EQ(p.on("WinningClass")["screen"]["MyWin"], true);
  const int earned = expectPaidBackOnTheLevelScreen(p);
  const json& end = p.last();
  EXPECT_EQ(stored(end, "LevelInt"), 1);
  EXPECT_EQ(end["globals"]["LevelInt"], 1);
  EXPECT_EQ(stored(end, "RowWin"), 1);
  EXPECT_EQ(stored(end, "MultiPlayerGamePlay"), 1);
  EXPECT_EQ(stored(end, "MultiPlayerEarnCoin"), earned);
  EXPECT_EQ(stored(end, "countBattleWin"), 1);
  EXPECT_EQ(stored(end, "SingalPlayerGamePlay"), 0);
  EXPECT_FALSE(end["globals"]["OppIdString"].get<std::string>().empty());
  EXPECT_EQ(p.on("LoadingScreen")["screen"]["variant"], "ad");
  // The matchmaking screen starts the play music; the play screen keeps it in a battle, and a
  // winner's coin flight leaves it playing.
  EXPECT_EQ(musicStarted(p.log),
            (std::vector<std::string>{"CollegeMusicSoun.mp3", "PlayBGMusic.mp3"}));
}

TEST(WholeGame, TimeUpAndTakeTimeLeaveABattleWithoutResults) {
  const Played p = play({"to_level_screen", "battle_dress", "battle_time_up"});
  const json& end = p.last();
  EXPECT_EQ(end["scene"], "LevelScreen");
  EXPECT_EQ(end["globals"]["LevelRateCount"], 1);
  EXPECT_EQ(p.on("LoadingScreen")["screen"]["variant"], "ad");
  // Nothing is decided, booked or paid.
  EXPECT_EQ(end["globals"]["TotalCoin"], kFirstCoins);
  EXPECT_EQ(stored(end, "MultiPlayerGamePlay"), 0);
  EXPECT_EQ(stored(end, "LevelInt"), 0);
  EXPECT_EQ(stored(end, "RowWin"), 0);
}

TEST(WholeGame, TheExitPopUpAbandonsAGameForANewLevelScreen) {
  const Played p = play({"to_level_screen", "single_player_dress", "exit_popup"});
  const json& end = p.last();
  EXPECT_EQ(end["scene"], "LevelScreen");
  const json& g = end["globals"];
  EXPECT_EQ(g["open_check"], 0);
  EXPECT_EQ(g["LevelRateCount"], 0);
  EXPECT_EQ(g["TotalCoin"], kFirstCoins);
  EXPECT_EQ(stored(end, "SingalPlayerGamePlay"), 0) << "nothing of the game is booked";
  EXPECT_FALSE(loggedEvent(p.log, "LoadingScreen"));
  // The engine runs again: the level screen's pulse has gone round.
  EXPECT_GT(end["screen"]["pulseCycles"].get<int>(), 0);
}

TEST(WholeGame, TheSameSeedPlaysTheSameBattleToTheSameState) {
  auto finalHash = [](std::uint64_t seed) {
    SessionOptions options;
    options.seed = seed;
    return dumpHash(play({"to_level_screen", "battle_dress", "battle_win"}, options).last().dump());
  };
  const std::uint64_t first = finalHash(11);
  EXPECT_EQ(finalHash(11), first);
  // Not a constant: another seed draws another player name, opponent and scores.
  EXPECT_NE(finalHash(12), first);
}

}  // namespace

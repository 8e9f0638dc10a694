// The driver's script language, run against a real headless launch of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/node.h"
#include "script/headless_session.h"
#include "script/scene_dump.h"
#include "script/script_runner.h"
#include "tests/common/game/driver_script.h"
#include "tests/engine/test_service_support.h"

namespace {

TEST(DriverScriptLine, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   # only a comment", {}},
      {"wait 1.5", {"wait", "1.5"}},
      {"tap 10 20   # tap the play button", {"tap", "10", "20"}},
      {"store USERNAME string \"Ann # Lee\"", {"store", "USERNAME", "string", "Ann # Lee"}},
      {"store USERNAME string \"\"", {"store", "USERNAME", "string", ""}},
      {"\tkey\tback\r", {"key", "back"}},
      {"text \"say \"\"hi\"\"\"", {"text", "say \"hi\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitScriptLine(c.line), c.words) << c.line;
}

TEST(DriverScript, BadLinesStopTheRunWithStatusTwoAndTheLineNumber) {
  const std::vector<std::string> bad = {
      "frobnicate",       "wait",           "wait soon",      "wait -1",
      "tap 10",           "tap 10 twenty",  "key home",       "store K int 1.5",
      "store K long 3",   "store K bool yes", "set NoSuchGlobal 1", "dump everything",
      "tap-image NoSuchImage.png", "open NoSuchScreen", "clock -5", "host noSuchCallback",
      "dress 1",          "answer bannerHeight", "key back sideways", "text",
      "text two words",
      // Waits past one game day, or clock steps past the clock's range, would run for hours
      // or overflow.
      "wait 86401",       "wait 1e9",       "wait 1.6e17",    "wait inf",
      "clock 9e15",       "clock 1e300",    "clock nan",      "clock -inf",
      // The save importer's rules: keys of 1 to 200 printable UTF-8 characters, floats within
      // the float range (a wider number would be stored as infinity).
      "store \"\" int 1", "store \"a\tb\" int 1", std::string("store \"a") + '\0' + "b\" int 1",
      "store \xc3\x28 int 1", "store " + std::string(201, 'k') + " int 1",
      "store K float 1e39", "store K float -3.5e38",
  };
  for (const auto& line : bad) {
    const ScriptResult r = runScript("wait 0\n" + line + "\ndump state\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("line 2:"), std::string::npos) << line << " -> " << r.err;
    EXPECT_TRUE(r.out.empty()) << "nothing after the bad line runs: " << line;
  }
}

TEST(DriverScript, ClockStepsThatWouldPassTheClockRangeAreRefusedEvenWhenEachIsSmall) {
  const ScriptResult r = runScript("clock 4e12\nclock 4e12\nclock 4e12\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
}

TEST(DriverScript, AHugeBadLineIsQuotedBackCut) {
  const std::string word(1 << 20, 'x');
  const ScriptResult r = runScript("frobnicate" + word + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 1: unknown command 'frobnicatexxx"), std::string::npos);
  EXPECT_LE(r.err.size(), 220u) << "cut at 200 characters";
  // A cut never splits a character: "é" is two bytes, and the cut lands between two of them.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xc3\xa9";
  const std::string cut = shortenedForEcho("a" + accents);
  EXPECT_EQ(cut, "a" + accents.substr(0, 198) + "...");
  EXPECT_EQ(shortenedForEcho("short"), "short");
}

TEST(DriverScript, DumpsWriteTextThatIsNotUtf8WithReplacementCharacters) {
  const std::string replacement = "\xef\xbf\xbd";  // U+FFFD
  struct Case {
    const char* name;
    std::string script;
    SessionOptions options;
  };
  SessionOptions badStorePath;
  badStorePath.storePath = "/proc/no-such-folder-\xff/store.sqlite";
  const std::vector<Case> cases = {
      {"stored string", "store K string \xc3\x28\ndump state\ndump state\n", {}},
      {"string global", "set FireBaseIdString \xff\ndump state\n", {}},
      {"host callback argument", "host soundOn \xff\ndump log\n", {}},
      {"store path in the debug log", "dump log\n", badStorePath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptResult r = runScript(c.script, c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(replacement), std::string::npos) << r.out.substr(0, 300);
    for (const auto& line : r.lines()) EXPECT_TRUE(line.is_object());
  }
}

TEST(DriverScript, DumpStateShowsStoredNumbersAsTheGameReadsThem) {
  service_test::TempDir dir;
  SessionOptions options;
  options.storePath = dir.file("store.sqlite");
  ASSERT_EQ(runScript("store TotalCoin int 5\nstore MusicSound float 0.5\n", options).status, 0);
  struct Case {
    const char* text;
    int type;  // as the store saves it: 0 int, 2 float
  };
  const Case cases[] = {{"abc", 0}, {"", 0}, {"99999999999999999999", 0}, {"1e5", 0},
                        {"1e999", 2}, {"abc", 2}, {"", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " as type " + std::to_string(c.type));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(options.storePath.c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE kv SET type = " + std::to_string(c.type) + ", value = '" +
                            c.text + "' WHERE key = 'TotalCoin'";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const ScriptResult r = runScript("dump state\n", options);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = r.lines().at(0);
    EXPECT_EQ(state["globals"]["TotalCoin"], 0) << "the game reads 0";
    EXPECT_EQ(state["store"]["TotalCoin"]["value"], 0) << "and the dump shows 0";
  }
}

TEST(DriverScript, DumpStateShowsTheSceneItsFieldsGlobalsAndTypedStoredKeys) {
  const ScriptResult r = runScript(
      "set TotalCoin 4321\n"
      "store MyFloat float 0.25\n"
      "store MyName string \"two words\"\n"
      "dump state\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& state = lines[0];
  EXPECT_FALSE(state["scene"].get<std::string>().empty());
  EXPECT_TRUE(state["screen"].is_object()) << "the running screen's own fields";
  EXPECT_EQ(state["globals"]["TotalCoin"], 4321);
  EXPECT_EQ(state["store"]["MyFloat"]["type"], "float");
  EXPECT_DOUBLE_EQ(state["store"]["MyFloat"]["value"].get<double>(), 0.25);
  EXPECT_EQ(state["store"]["MyName"]["value"], "two words");
  // The first launch seeded the saved game.
  EXPECT_EQ(state["store"]["isGameLaunchFirstTime1"]["type"], "bool");
  EXPECT_EQ(state["store"]["isGameLaunchFirstTime1"]["value"], true);
}

TEST(DriverScript, RelaunchKeepsTheStoreAndFreshGlobals) {
  const ScriptResult r = runScript(
      "store TotalCoin int 77\n"
      "set Playsingal true\n"
      "relaunch\n"
      "dump state\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto state = r.lines().at(0);
  EXPECT_EQ(state["globals"]["TotalCoin"], 77) << "loaded again from the store";
  EXPECT_EQ(state["globals"]["Playsingal"], false) << "a new process starts from the initial value";
}

TEST(DriverScript, DumpLogShowsCallbacksAndAudioSinceTheLastDump) {
  const ScriptResult r = runScript(
      "host soundOff\n"
      "dump log\n"
      "dump log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0]["hostCallbacks"].size(), 1u);
  EXPECT_EQ(lines[0]["hostCallbacks"][0]["name"], "soundOff");
  bool mutedMusic = false;
  for (const auto& e : lines[0]["audio"]) {
    mutedMusic |= e["what"] == "music-volume" && e["value"] == 0.0;
  }
  EXPECT_TRUE(mutedMusic) << lines[0].dump();
  EXPECT_TRUE(lines[1]["hostCallbacks"].empty()) << "each dump shows what came since the last";
  EXPECT_TRUE(lines[1]["audio"].empty());
}

TEST(DriverScript, ALongRunWithoutDumpLogKeepsTheFirstEntriesAndCountsTheRest) {
  // Every soundOff is one delivered callback and some audio events; a relaunch halfway hands
  // what the first launch kept to the runner's own list, which keeps to the same cap.
  std::string lines;
  for (int i = 0; i < 6000; ++i) lines += "host soundOff\n";
  const ScriptResult r = runScript(lines + "relaunch\n" + lines + "dump log\nhost soundOff\ndump log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto logs = r.lines();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["hostCallbacks"].size(), 10'000u);
  EXPECT_EQ(logs[0]["dropped"]["hostCallbacks"], 2000);
  EXPECT_EQ(logs[0]["audio"].size(), 10'000u);
  EXPECT_GT(logs[0]["dropped"]["audio"].get<int>(), 2000);
  // The count goes with the dump that reported it; a log with nothing left out has no member.
  EXPECT_EQ(logs[1]["hostCallbacks"].size(), 1u);
  EXPECT_FALSE(logs[1].contains("dropped")) << logs[1].dump();
}

TEST(DriverScript, DumpLogNamesTheSettingOfAnOpenedLinkNeverTheLinkItself) {
  const std::string link = "https://example.org/apps/wardrobe-duel";
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  setenv("WARDROBE_STORE_LINK", link.c_str(), 1);
  // The rate pop-up's rate-now button opens the store page.
  const ScriptResult r = runScript(
      "set LevelRateCount 5\n"
      "open LevelScreen\n"
      "wait 1\n"
      "tap-image RatePopupBtn.png\n"
      "wait 0.5\n"
      "dump log\n"
      "dump state\n");
  unsetenv("WARDROBE_STORE_LINK");
  unsetenv("WARDROBE_SETTINGS");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["links"], nlohmann::json::parse(R"([{"setting": "storeLink"}])"));
  EXPECT_EQ(r.out.find("example.org"), std::string::npos) << "the link itself never shows";
}

}  // namespace

namespace {

constexpr std::uint64_t kPinnedBattleSeriesState = 0xfae79b97bf42706aull;

// A scripted run of battles replays exactly: the same seed gives the same outcomes, scores,
// opponent outfits, saved counters and scene, line for line.
TEST(DriverReplay, TheSameSeedReplaysABattleSeriesExactly) {
  std::string script;
  for (int battle = 0; battle < 6; ++battle) {
    for (int category : {1, 5, 6, 7, 8, 9, 10, 11, 13}) {
      script += "dress " + std::to_string(category) + " " + std::to_string(1 + battle % 3) + "\n";
    }
    script += "judge\nwait 0.5\n";
  }
  script += "dump state\ndump tree\n";
  SessionOptions seeded;
  seeded.seed = 42;
  const ScriptResult first = runScript(script, seeded);
  const ScriptResult second = runScript(script, seeded);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  const auto lines = first.lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]["MyWin"], true) << "the first battles after a launch with 8 dressed are won";

  // Pinned: a change to the rules, the random draws, the launch or the saved keys shows here
  // even when it changes both runs alike. When a change is meant, take the new value from the
  // message and say why in the commit.
  const std::string finalState = lines[6].dump();
  EXPECT_EQ(dumpHash(finalState), kPinnedBattleSeriesState) << std::hex << std::showbase
      << "final state hash " << dumpHash(finalState) << " of " << finalState;
}

TEST(DriverScript, TapImageFindsVisibleNodesFrontMostFirst) {
  // The first screen shows its title once; a second one does not exist.
  const ScriptResult once = runScript("tap-image QRLS_Title.png\n");
  EXPECT_EQ(once.status, 0) << once.err;
  const ScriptResult twice = runScript("tap-image QRLS_Title.png 2\n");
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("QRLS_Title.png"), std::string::npos) << twice.err;
}

TEST(DriverSceneDump, AGlobalZMovesItsSubtreeWhereTheRendererDrawsIt) {
  // Tree order root, lifted, its child, later; the lifted pair draws last (and taps first).
  auto root = engine::Node::create();
  auto lifted = engine::Node::create();
  lifted->setGlobalZOrder(2.f);
  auto child = engine::Node::create();
  lifted->addChild(child);
  auto later = engine::Node::create();
  root->addChild(lifted);
  root->addChild(later);
  std::vector<engine::Node*> order;
  for (const NodeView& v : nodesInDrawOrder(*root)) order.push_back(v.node);
  EXPECT_EQ(order, (std::vector<engine::Node*>{root.get(), later.get(), lifted.get(), child.get()}));
}

}  // namespace

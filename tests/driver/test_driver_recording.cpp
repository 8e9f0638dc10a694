// Recordings in the driver: the header that sets up the launch, the save copied beside the
// script, and the check of the final state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/key_value_store.h"
#include "engine/save_json.h"
#include "script/recording_header.h"
#include "script/script_file.h"
#include "script/script_runner.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// In these tests status 0 is a good run, 1 a check that found a different final state, and 2 a
// script or recording that was refused.
struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Each test writes its script as game.txt in its own folder and runs it from there. The path is
// handed over with the stream, so a save that the header gives by bare file name can be found
// beside the script.
class DriverRecordingTest : public ::testing::Test {
 protected:
  RunResult run(const std::string& script, bool check = false) {
    const auto path = (dir_ / "game.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is opened for reading.
    std::ofstream(path, std::ios::binary) << script;
    ScriptRunOptions options;
    options.check = check;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out, err;
    RunResult r;
    r.status = runScriptStream(in, path, options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  // The state a plain script ends in, for a recording's final state line.
  nlohmann::json stateAfter(const std::string& header, const std::string& commands) {
    // The whole output is parsed as one JSON document, so `commands` must not print anything of
    // their own.
    const RunResult r = run(header + commands + "dump state\n");
    // ASSERT_EQ cannot be used in a function that returns a value. After a failed run the parse
    // below throws on the missing output, which fails the test too.
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
  // Must stay declared before dir_, which is initialised from it; members are initialised in order
  // of declaration.
  toolscommon::TempFolder temp_{"wardrobe-replay-test"};
  const fs::path dir_ = temp_.dir();
};

std::string header(std::uint64_t seed, const std::string& save = "") {
  RecordingHeader h;
  h.seed = seed;
  h.window = {720.f, 1280.f};
  // In milliseconds, so the launch sees 1,900,000,000 seconds and the AdCounter expected below is
  // 1,899,999,940.
  h.clockStartMillis = 1'900'000'000'000;
  h.save = save;
  return formatRecordingHeader(h);
}

TEST_F(DriverRecordingTest, TheHeaderSetsTheSeedWindowAndWallClockOfTheLaunch) {
  const auto state = stateAfter(header(9), "wait 0.5\n");
  EXPECT_EQ(state["globals"]["CurscreenSize"]["height"], 1280.0);
  // The launch writes "AdCounter" as the wall clock's seconds less 60.
  EXPECT_EQ(state["store"]["AdCounter"]["value"], 1'900'000'000 - 60);
  // The seed drew the player's name.
  EXPECT_NE(state["store"]["USERNAME"], stateAfter(header(10), "wait 0.5\n")["store"]["USERNAME"]);
}

TEST_F(DriverRecordingTest, TheCheckPassesOnTheRecordedStateAndNamesTheFirstDifference) {
  const std::string commands = "wait 1\nstore TotalCoin int 1234\nclock 30\nwait 0.25\n";
  const auto final = stateAfter(header(4), commands);
  // A recording is the header, the commands and then the final state line; here that state comes
  // from a plain run of the same commands.
  const std::string recording = header(4) + commands + formatFinalState(final);
  const RunResult same = run(recording, true);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_TRUE(same.out.empty()) << "a check prints nothing when the states agree";

  // Everything but the coin count matches the recording, so the message must lead to that one
  // stored value.
  const RunResult other = run(header(4) + "wait 1\nstore TotalCoin int 1235\nclock 30\nwait 0.25\n" +
                            formatFinalState(final),
                        true);
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.err.find("store.TotalCoin.value: recorded 1234, replayed 1235"),
            std::string::npos)
      << other.err;

  // Without a final state line the result is 2 and not 1, which keeps 1 for states that really
  // differ.
  const RunResult cut = run(header(4) + commands, true);
  EXPECT_EQ(cut.status, 2) << "a recording cut short has nothing to compare";
  EXPECT_NE(cut.err.find("no final state"), std::string::npos) << cut.err;
}

TEST_F(DriverRecordingTest, TheReplayStartsFromACopyOfTheRecordedSaveAndLeavesItAlone) {
  const auto save = dir_ / "game.txt.save.sqlite";
  {
    // The inner scope closes the store before the same file is opened again to take the `before`
    // snapshot.
    auto store = engine::openSqliteStore(save.string());
    // A first launch leaves this key true, so the launch takes the save as already set up and
    // keeps the stored name.
    store->setBool("isGameLaunchFirstTime1", true);
    store->setInt("TotalCoin", 777);
    store->setString("USERNAME", "Saved0ne");
    store->flush();
  }
  const auto before = engine::saveJson(*engine::openSqliteStore(save.string()));
  // The script changes the coins from 777 to 5, so a replay working on the save itself would show
  // up in the comparison with `before`.
  const auto state = stateAfter(header(2, "game.txt.save.sqlite"), "store TotalCoin int 5\n");
  EXPECT_EQ(state["store"]["USERNAME"]["value"], "Saved0ne") << "no first-launch seeding";
  EXPECT_EQ(engine::saveJson(*engine::openSqliteStore(save.string())), before);

  fs::remove(save);
  const RunResult missing = run(header(2, "game.txt.save.sqlite") + "wait 1\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("game.txt.save.sqlite' is missing"), std::string::npos)
      << missing.err;
}

TEST_F(DriverRecordingTest, ABadHeaderLineStopsTheRunNamingIt) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"# seed many", "line 2: bad recording seed 'many'"},
      {"# window 10x10", "line 2: bad recording window"},
      {"# clock -5", "line 2: bad recording clock"},
      {"# save ../elsewhere.sqlite", "line 2: bad recording save"},
      {"# colour blue", "line 2: unknown recording header 'colour'"},
      // The wall clock's range, as the clock command has it: the game adds days to it.
      {"# clock 9223372036854775807", "line 2: bad recording clock"},
      {"# clock 10000000000000001", "line 2: bad recording clock"},
      // A huge value is quoted back cut, as script text is everywhere else.
      {"# save " + std::string(10 << 20, 's'), "line 2: bad recording save 'sss"},
      {"# seed " + std::string(10 << 20, '9'), "line 2: bad recording seed '999"},
      {"# " + std::string(10 << 20, 'c') + " x", "line 2: unknown recording header 'ccc"},
  };
  for (const auto& [line, message] : bad) {
    SCOPED_TRACE(line.substr(0, 40));
    const RunResult r = run("# wardrobe recording 1\n" + line + "\ndump state\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err.substr(0, 300);
    // The huge values are 10,485,760 characters long, so this bound holds only if the message cuts
    // them.
    EXPECT_LE(r.err.size(), 300u);
    EXPECT_TRUE(r.out.empty());
  }
  // The clock's last millisecond is still a start.
  EXPECT_EQ(run("# wardrobe recording 1\n# clock 10000000000000000\nwait 0\n").status, 0);
  // Without the first line a script's comments are only comments.
  EXPECT_EQ(run("# seed many\n# colour blue\nwait 0\n").status, 0);
}

TEST(DriverScriptWords, QuotedWordsComeBackAsWritten) {
  const std::vector<std::string> words = {"plain", "two words", "a \"quoted\" name", "#hash",
                                          "", "\"", "tab\there", "Zo\xC3\xAB"};
  for (const auto& w : words) {
    SCOPED_TRACE(w);
    const auto split = splitScriptLine("text " + quoteScriptWord(w) + " # comment");
    // Exactly two words must come back: the empty word still counts, the quoted `#hash` does not
    // start a comment, and the real comment is dropped.
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1], w);
  }
}

TEST(DriverScriptState, StatesThatDifferNameTheirFirstDifferentPlace) {
  // This is the recorded side in each case. Places are given as a dotted path with indexes from 0,
  // so [1,2,3] against [1,5,3] differs at X[1], while arrays of unequal length are reported by
  // their counts.
  const auto a = nlohmann::json::parse(R"({"scene":"A","globals":{"X":[1,2,3]},"store":{}})");
  EXPECT_EQ(firstDifference(a, a), std::nullopt);
  struct Case {
    const char* replayed;
    const char* message;
  };
  const Case cases[] = {
      {R"({"scene":"B","globals":{"X":[1,2,3]},"store":{}})", "scene: recorded \"A\", replayed \"B\""},
      {R"({"scene":"A","globals":{"X":[1,5,3]},"store":{}})", "globals.X[1]: recorded 2, replayed 5"},
      {R"({"scene":"A","globals":{"X":[1,2]},"store":{}})", "globals.X: 3 items recorded, 2 replayed"},
      {R"({"scene":"A","globals":{"X":[1,2,3]},"store":{"K":1}})", "store.K: not recorded, replayed 1"},
      {R"({"scene":"A","globals":{},"store":{}})", "globals.X: recorded [1,2,3], not replayed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replayed);
    // An empty result never equals a message, so a difference that goes unnoticed fails here as
    // well.
    EXPECT_EQ(firstDifference(a, nlohmann::json::parse(c.replayed)), c.message);
  }
}

}  // namespace

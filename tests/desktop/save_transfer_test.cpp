// The save export and import of `wardrobe`: a bad file changes nothing, and a save exported
// then imported launches into the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/save_transfer.h"
#include "engine/key_value_store.h"
#include "engine/save_json.h"
#include "script/script_file.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SaveTransferTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string file(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // The driver's `dump state` right after a launch on `store`, after `script`.
  static nlohmann::json launchState(const std::string& store, const std::string& script = "") {
    ScriptRunOptions run;
    run.session.storePath = store;
    std::istringstream in(script + "dump state\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScriptStream(in, "-", run, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
  }
  toolscommon::TempFolder temp_{"wardrobe-replay-test"};
  const fs::path dir_ = temp_.dir();
};

TEST_F(SaveTransferTest, AnExportedSaveImportedIntoAnotherStoreLaunchesIntoTheSameState) {
  const std::string played = file("played.sqlite");
  // Weeks of play, and a name with quotes and accents.
  launchState(played,
              "store TotalCoin int 4321\nstore CurrentLevel int 7\nstore DressupCoin_4_9 bool true\n"
              "store USERNAME string \"Zo\xC3\xAB \"\"Z\"\"\"\nstore SFXSound float 0.35\n");
  std::ostringstream err;
  ASSERT_EQ(desktop::exportSave(played, file("save.json"), err), 0) << err.str();
  const auto exported = nlohmann::json::parse(std::ifstream(file("save.json")));
  EXPECT_EQ(exported["TotalCoin"], (nlohmann::json{{"type", "int"}, {"value", 4321}}));

  const std::string other = file("other.sqlite");
  launchState(other, "store TotalCoin int 5\nstore OnlyHere int 1\n");  // another player's game
  ASSERT_EQ(desktop::importSave(other, file("save.json"), err), 0) << err.str();
  EXPECT_EQ(launchState(other), launchState(played));
  EXPECT_FALSE(launchState(other)["store"].contains("OnlyHere")) << "the content is replaced whole";
}

TEST_F(SaveTransferTest, ABadFileIsRefusedNamingItsFirstBadEntryAndChangesNothing) {
  const std::string store = file("saves.sqlite");
  launchState(store, "store TotalCoin int 1200\n");
  const auto before = engine::saveJson(*engine::openSqliteStore(store));
  const std::vector<std::pair<std::string, std::string>> bad = {
      {R"({"TotalCoin": {"type": "int", "value": 99}, "CurrentLevel": {"type": "int", "value": "x"}})",
       "entry \"CurrentLevel\": an int is a whole number"},
      {R"({"TotalCoin": {"type": "int", "value": 99}} trailing)", "not JSON"},
      {"", "not JSON"},
  };
  for (const auto& [text, message] : bad) {
    SCOPED_TRACE(text);
    write("bad.json", text);
    std::ostringstream err;
    EXPECT_EQ(desktop::importSave(store, file("bad.json"), err), 1);
    EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing changed"), std::string::npos) << err.str();
    EXPECT_EQ(engine::saveJson(*engine::openSqliteStore(store)), before);
  }
  std::ostringstream err;
  EXPECT_EQ(desktop::importSave(store, file("missing.json"), err), 1);
  EXPECT_EQ(desktop::importSave(store, dir_.string(), err), 1) << "a folder is not a save file";
  EXPECT_EQ(engine::saveJson(*engine::openSqliteStore(store)), before);
}

TEST_F(SaveTransferTest, AFailedExportLeavesTheTargetAsItWas) {
  const std::string store = file("saves.sqlite");
  launchState(store);
  std::ostringstream err;
  EXPECT_EQ(desktop::exportSave(store, file("no/such/folder/save.json"), err), 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
  fs::create_directories(file("old.json.locked"));
  // The target is a folder: the rename over it fails, and nothing of the attempt stays.
  EXPECT_EQ(desktop::exportSave(store, file("old.json.locked"), err), 1);
  EXPECT_TRUE(fs::is_directory(file("old.json.locked")));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << entry.path();
  }
}

}  // namespace

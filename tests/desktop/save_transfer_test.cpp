// The save export and import of `wardrobe`: a bad file changes nothing, and a save exported
// then imported launches into the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <string>
#include <sys/stat.h>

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
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // the next step can read it.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // The driver's `dump state` right after a launch on `store`, after `script`.
  static nlohmann::json launchState(const std::string& store, const std::string& script = "") {
    // The script is expected to print nothing but the dump, because the whole output is parsed as
    // one JSON document. Tests also call this just to fill a store and ignore the answer.
    ScriptRunOptions run;
    run.session.storePath = store;
    std::istringstream in(script + "dump state\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScriptStream(in, "-", run, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
  }
  toolscommon::TempFolder temp_{"wardrobe-replay-test"};
  // Initialised from `temp_`, so it must stay declared after it: members are initialised in order
  // of declaration.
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
  // Each entry carries its type beside its value, so an import can tell an int from a float or a
  // bool.
  EXPECT_EQ(exported["TotalCoin"], (nlohmann::json{{"type", "int"}, {"value", 4321}}));

  const std::string other = file("other.sqlite");
  launchState(other, "store TotalCoin int 5\nstore OnlyHere int 1\n");  // another player's game
  ASSERT_EQ(desktop::importSave(other, file("save.json"), err), 0) << err.str();
  // Since the export each store has had no launch but the one made here, so anything a launch
  // itself writes happens to both alike.
  EXPECT_EQ(launchState(other), launchState(played));
  EXPECT_FALSE(launchState(other)["store"].contains("OnlyHere")) << "the content is replaced whole";
}

TEST_F(SaveTransferTest, ABadFileIsRefusedNamingItsFirstBadEntryAndChangesNothing) {
  const std::string store = file("saves.sqlite");
  launchState(store, "store TotalCoin int 1200\n");
  // The store opened here is a temporary that closes at the end of the statement. Keeping it open
  // would get the imports below refused for another reason, a store in use.
  const auto before = engine::saveJson(*engine::openSqliteStore(store));
  // The first case puts a valid TotalCoin of 99 beside the bad entry, so applying part of a file
  // would show against the saved 1200. The second is a complete object followed by stray text, so
  // parsing must go on to the end of the file.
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
    // Read through a newly opened store, so the comparison covers what is on disk.
    EXPECT_EQ(engine::saveJson(*engine::openSqliteStore(store)), before);
  }
  std::ostringstream err;
  EXPECT_EQ(desktop::importSave(store, file("missing.json"), err), 1);
  EXPECT_EQ(desktop::importSave(store, dir_.string(), err), 1) << "a folder is not a save file";
  EXPECT_EQ(engine::saveJson(*engine::openSqliteStore(store)), before);
}

TEST_F(SaveTransferTest, AFailedExportLeavesTheTargetAsItWas) {
  const std::string store = file("saves.sqlite");
  // The launch creates a good store, which leaves the target as the one reason for the exports
  // below to fail.
  launchState(store);
  std::ostringstream err;
  EXPECT_EQ(desktop::exportSave(store, file("no/such/folder/save.json"), err), 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
  fs::create_directories(file("old.json.locked"));
  // The target is a folder: the rename over it fails, and nothing of the attempt stays.
  EXPECT_EQ(desktop::exportSave(store, file("old.json.locked"), err), 1);
  EXPECT_TRUE(fs::is_directory(file("old.json.locked")));
  // The attempt's temporary file is recognised by ".tmp-" in its name. The scan does not go into
  // subfolders; the second target lies directly in this folder.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << entry.path();
  }
}

// Answers an empty string for a file that cannot be opened, the same as for an empty one.
std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SaveTransferTest, AnImportIsRefusedWhileTheGameRunsOnTheStore) {
  const std::string store = file("saves.sqlite");
  launchState(store, "store TotalCoin int 1200\n");
  write("save.json", R"({"TotalCoin": {"type": "int", "value": 99}})");
  {
    // Holding this handle is what makes the store count as in use. It closes with the inner block,
    // and the same import then succeeds below.
    const auto running = engine::openSqliteStore(store);  // the game, for its whole run
    std::ostringstream err;
    EXPECT_EQ(desktop::importSave(store, file("save.json"), err), 1);
    EXPECT_NE(err.str().find("the game is running on it"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing changed"), std::string::npos) << err.str();
    // Asked through the handle the game would hold: it must still see its own 1200, not the 99 of
    // the file.
    EXPECT_EQ(running->getInt("TotalCoin"), 1200);
  }
  std::ostringstream err;
  EXPECT_EQ(desktop::importSave(store, file("save.json"), err), 0) << err.str();
  EXPECT_EQ(engine::openSqliteStore(store)->getInt("TotalCoin"), 99);
}

// Every file in the folder with a hash of its bytes, to tell what a command changed.
std::map<std::string, std::string> folderContent(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const auto name = entry.path().lexically_relative(dir).string();
    // The order of the tests matters. The link test comes first because the others follow a link
    // to its target, and the pipe test comes before the read because opening a pipe nobody writes
    // to would block. The hashes are compared within one run only.
    out[name] = entry.is_symlink()   ? "link to " + fs::read_symlink(entry.path()).string()
                : entry.is_fifo()    ? "pipe"
                : entry.is_directory() ? "folder"
                                       : std::to_string(std::hash<std::string>{}(fileBytes(entry.path())));
  }
  return out;
}

TEST_F(SaveTransferTest, AnExportOnlyReadsTheStoreAndWritesOnlyARegularFile) {
  const std::string store = file("saves.sqlite");
  launchState(store, "store TotalCoin int 4321\n");
  write("kept.json", "kept");
  fs::create_symlink(file("kept.json"), file("link.json"));
  ASSERT_EQ(mkfifo(file("pipe.json").c_str(), 0600), 0);
  fs::create_directories(file("folder.json"));
  // Taken once all the targets exist, so any difference later comes from an export.
  const auto before = folderContent(dir_);
  // Writing through the link would change kept.json, and opening the pipe for writing would wait
  // for a reader, so each target has to be refused before it is opened.
  for (const char* target : {"link.json", "pipe.json", "folder.json"}) {
    SCOPED_TRACE(target);
    std::ostringstream err;
    EXPECT_EQ(desktop::exportSave(store, file(target), err), 1);
    EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
    EXPECT_EQ(folderContent(dir_), before) << "nothing changed, the store and its backups included";
  }
  std::ostringstream err;
  ASSERT_EQ(desktop::exportSave(store, file("save.json"), err), 0) << err.str();
  auto after = folderContent(dir_);
  EXPECT_EQ(nlohmann::json::parse(fileBytes(file("save.json")))["TotalCoin"]["value"], 4321);
  // With the new file taken out, the rest must match the earlier snapshot entry for entry, so an
  // added, removed or altered file beside the store fails the test.
  after.erase("save.json");
  EXPECT_EQ(after, before) << "no backup rotated, no store file touched";
}

TEST_F(SaveTransferTest, AnExportWithoutASaveFailsAndCreatesNothing) {
  struct Case {
    const char* name;
    std::string store;
  };
  // SQLite opens a file of zero bytes as a valid empty database, so opening without an error does
  // not prove that there is a save.
  write("empty.sqlite", "");
  write("text.sqlite", "TotalCoin=1000\n");
  const std::vector<Case> cases = {
      {"folder missing", file("no/such/folder/saves.sqlite")},
      {"no store file", file("saves.sqlite")},
      {"an empty file", file("empty.sqlite")},
      {"not a store", file("text.sqlite")},
  };
  const auto before = folderContent(dir_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream err;
    EXPECT_EQ(desktop::exportSave(c.store, file("save.json"), err), 1);
    EXPECT_NE(err.str().find("nothing exported"), std::string::npos) << err.str();
    // Opening a missing path with SQLite's defaults would create the file, and this comparison
    // would show it, as it would a leftover save.json.
    EXPECT_EQ(folderContent(dir_), before);
  }
}

}  // namespace

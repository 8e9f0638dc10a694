// The `wardrobe-driver` program around the script: refusing a content folder that would draw
// nothing, and leaving no temporary store folder behind however a run ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "script/headless_session.h"
#include "tests/common/program_run.h"

namespace {

namespace fs = std::filesystem;
using wardrobe_test::runProgram;
using wardrobe_test::shellQuoted;

const std::string kDriver = wardrobe_test::builtProgram("driver/wardrobe-driver");

using DriverProgram = wardrobe_test::ProgramTest;

TEST_F(DriverProgram, AContentFolderThatIsMissingOrEmptyIsRefused) {
  // No script line runs: the script would dump the state.
  expectContentFoldersRefused("echo 'dump state' | " + kDriver);
}

TEST_F(DriverProgram, RunsLeaveNoTemporaryStoreFolder) {
  const std::string tmp = "TMPDIR=" + shellQuoted((dir_ / "tmp").string()) + " ";
  for (const char* script : {"dump state", "frobnicate"}) {
    SCOPED_TRACE(script);
    const auto run = runProgram("echo '" + std::string(script) + "' | " + tmp + kDriver + " -");
    EXPECT_NE(run.status, -1);
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
  }
}

TEST_F(DriverProgram, AnUncaughtErrorStillRemovesTheTemporaryStoreFolder) {
  const std::string tmp = (dir_ / "tmp").string();
  EXPECT_DEATH(
      {
        setenv("TMPDIR", tmp.c_str(), 1);
        HeadlessSession session({});
        if (fs::is_empty(tmp)) std::_Exit(0);  // no folder was made: fails the death test
        std::terminate();
      },
      "");
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace

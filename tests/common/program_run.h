// Runs one of the build's programs the way a person at a shell would, for tests of what the
// programs themselves do: their exit status and what they print.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace wardrobe_test {

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// Runs `command` (a shell command line, standard input from /dev/null) and collects both
// outputs.
[[nodiscard]] ProgramRun runProgram(const std::string& command);

// A path as one shell word.
[[nodiscard]] std::string shellQuoted(const std::string& text);

// The path of one of the build's programs (relative to the build folder), as one shell word.
[[nodiscard]] std::string builtProgram(const std::string& relative);

// A fresh folder for each test that runs a program, with an empty "empty" folder and an empty
// "tmp" folder inside; removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // `command` with "--assets FOLDER" appended, for a missing and for an empty folder: each run
  // must stop with status 2, name the folder on stderr and print nothing on stdout.
  void expectContentFoldersRefused(const std::string& command) const;
  std::filesystem::path dir_;
};

}  // namespace wardrobe_test

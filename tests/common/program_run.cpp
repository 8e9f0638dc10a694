/*
 * Runs a shell command to its end and hands back its exit status and both outputs. The outputs go
 * through files in a private temporary folder, which are read after the command finishes and then
 * removed. The test fixture keeps a separate folder of its own for the files a test needs.
 * Commands are plain shell text, so paths must go through shellQuoted() before they are joined in.
 */
#include "tests/common/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wardrobe_test {
namespace {

std::string readAndRemove(const std::filesystem::path& p) {
  std::string text;
  {
    // The inner block closes the file before it is removed. A file that cannot be opened reads as
    // empty text.
    std::ifstream in(p, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(p, ignored);
  return text;
}

}  // namespace

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string builtProgram(const std::string& relative) {
  return shellQuoted((std::filesystem::path(WARDROBE_BINARY_DIR) / relative).string());
}

void ProgramTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wardrobe-program-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
  // afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  std::filesystem::create_directories(dir_ / "empty");
  std::filesystem::create_directories(dir_ / "tmp");
}

void ProgramTest::TearDown() {
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void ProgramTest::expectContentFoldersRefused(const std::string& command) const {
  // SetUp creates "empty" but not "missing", which gives the two cases.
  for (const std::filesystem::path& folder : {dir_ / "missing", dir_ / "empty"}) {
    SCOPED_TRACE(folder.string());
    const auto run = runProgram(command + " --assets " + shellQuoted(folder.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(folder.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

ProgramRun runProgram(const std::string& command) {
  std::string pattern = (std::filesystem::temp_directory_path() / "wardrobe-run-XXXXXX").string();
  ProgramRun run;
  // Without a folder nothing is run, and the status stays at -1.
  if (mkdtemp(pattern.data()) == nullptr) return run;
  const std::filesystem::path dir = pattern;
  // The parentheses make the redirections cover the whole command, even one like "a; b".
  const std::string line = "(" + command + ") </dev/null >" + shellQuoted((dir / "out").string()) +
                           " 2>" + shellQuoted((dir / "err").string());
  const int raw = std::system(line.c_str());
  // The raw value packs how the shell ended, so the exit code has to be unpacked from it.
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.out = readAndRemove(dir / "out");
  run.err = readAndRemove(dir / "err");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return run;
}

}  // namespace wardrobe_test

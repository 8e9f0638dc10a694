// Runs one of the build's programs the way a person at a shell would, for tests of what the
// programs themselves do: their exit status and what they print.
#pragma once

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

}  // namespace wardrobe_test

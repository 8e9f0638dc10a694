// One run of the driver over a script: a recording's header sets up the launch (unless the
// command line said otherwise), and a check compares the final state with the recorded one.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "script/headless_session.h"

struct ScriptRunOptions {
  SessionOptions session;
  // Given on the command line: these win over a recording's header.
  bool seedGiven = false;
  bool windowGiven = false;
  // Replays and compares the final state with the recording's final state line.
  bool check = false;
  bool echo = false;
  // After each frame the script steps; false stops the run (see HeadlessSession).
  std::function<bool()> afterFrame;
  // Once the game has launched, before the first command.
  std::function<void(HeadlessSession&)> launched;
};

// Runs the script read from `script`, line by line as it arrives. `scriptPath` is where it
// comes from ("-": standard input); a recording's save lies beside it. Answers the exit
// status: 0; 1 when a check finds a difference (named on `err`); 2 for a bad script, header
// or option.
int runScriptStream(std::istream& script, const std::string& scriptPath, ScriptRunOptions run,
                    std::ostream& out, std::ostream& err);

// The driver's script language: one command a line, `#` starts a comment. Runs the commands
// against a headless session, printing only what they ask for.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/headless_session.h"

class ScriptRunner {
 public:
  ScriptRunner(HeadlessSession& session, std::ostream& out, std::ostream& err);

  // Runs every line; stops at the first bad one. Answers the exit status: 0, or 2 for an
  // unknown command or a bad argument (with a message naming the line on `err`).
  int run(std::istream& script);
  // One line (without its newline); throws ScriptError for a bad one.
  void runLine(const std::string& line);
  // Prints "step N: COMMAND" before each command (the demo's progress lines).
  void setEcho(bool on) { echo_ = on; }

  struct ScriptError {
    std::string message;
  };

 private:
  using Args = std::vector<std::string>;
  using Command = std::function<void(const Args&)>;
  void addCommands();
  void dumpState();
  void dumpLog();
  void collectLog();
  HeadlessSession& session_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  bool echo_ = false;
  int steps_ = 0;
  nlohmann::json log_;  // what the next `dump log` prints
};

// Script text as the outputs quote it: at most 200 bytes (cut at a character boundary), then
// "..." when it was longer.
[[nodiscard]] std::string shortenedForEcho(const std::string& text);

// Splits a line into words; double quotes group words ("a b"), `#` outside quotes ends it.
[[nodiscard]] std::vector<std::string> splitScriptLine(const std::string& line);

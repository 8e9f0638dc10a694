// The driver's script language: one command a line, `#` starts a comment. Runs the commands
// against a headless session, printing only what they ask for.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/game_log.h"
#include "script/headless_session.h"

class ScriptRunner {
 public:
  ScriptRunner(HeadlessSession& session, std::ostream& out, std::ostream& err);

  // Runs every line; stops at the first bad one. Answers the exit status: 0, or 2 for an
  // unknown command or a bad argument (with a message naming the line on `err`).
  // `firstLines` (already read from the top of the script) run first.
  int run(std::istream& script, const std::vector<std::string>& firstLines = {});
  // One line (without its newline); throws ScriptError for a bad one.
  void runLine(const std::string& line);
  // Prints "step N: COMMAND" before each command (the demo's progress lines).
  void setEcho(bool on) { echo_ = on; }
  // Sees every line before it runs, comments included.
  void setLineObserver(std::function<void(const std::string&)> observer) {
    lineObserver_ = std::move(observer);
  }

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
  std::function<void(const std::string&)> lineObserver_;
  bool echo_ = false;
  int steps_ = 0;
  GameLog log_;  // what the next `dump log` prints
};

// Script text as the outputs quote it: at most 200 bytes (cut at a character boundary), then
// "..." when it was longer.
[[nodiscard]] std::string shortenedForEcho(const std::string& text);

// Splits a line into words; double quotes group words ("a b", and "" inside them is one quote
// character), `#` outside quotes ends it.
[[nodiscard]] std::vector<std::string> splitScriptLine(const std::string& line);
// The word as a script line writes it, quoted when it must be: splitScriptLine's inverse.
[[nodiscard]] std::string quoteScriptWord(const std::string& word);

// What `dump state` prints: the running scene's class, whether the game asked to close the
// app, the running screen's own fields, every registered global and every stored key.
[[nodiscard]] nlohmann::json gameStateJson();

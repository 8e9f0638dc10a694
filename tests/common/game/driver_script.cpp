/*
 * Runs a driver script in a new headless session and keeps its status and both output streams as
 * text, which can then be parsed line by line or hashed.
 */
#include "tests/common/game/driver_script.h"

#include <sstream>

#include "script/script_runner.h"

std::vector<nlohmann::json> ScriptResult::lines() const {
  std::vector<nlohmann::json> parsed;
  std::istringstream in(out);
  // parse throws on a line that is not JSON, an empty one included.
  for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
  return parsed;
}

std::uint64_t dumpHash(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Unsigned, so bytes above 127 are not sign-extended before the xor.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

ScriptResult runScript(const std::string& script, SessionOptions options) {
  HeadlessSession session(std::move(options));
  session.launch();
  std::ostringstream out;
  std::ostringstream err;
  ScriptRunner runner(session, out, err);
  std::istringstream in(script);
  ScriptResult r;
  r.status = runner.run(in);
  r.out = out.str();
  r.err = err.str();
  return r;
}

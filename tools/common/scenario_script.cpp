/*
 * Joins the named script files line by line into one string, dropping or filling in the screenshot
 * lines on the way.
 */
#include "tools/common/scenario_script.h"

#include <fstream>
#include <stdexcept>

namespace toolscommon {

namespace {

constexpr const char* kShots = "@SHOTS@";

}  // namespace

std::string scenarioScript(const std::filesystem::path& sourceDir,
                           std::initializer_list<std::string> names, const std::string& shotsDir) {
  std::string script;
  for (const std::string& name : names) {
    const auto path = sourceDir / "scripts" / "scenarios" / (name + ".script");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no scenario " + path.string());
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(kShots);
      if (at != std::string::npos) {
        // Without a folder the whole line goes, not just the mark.
        if (shotsDir.empty()) continue;
        line.replace(at, std::char_traits<char>::length(kShots), shotsDir);
      }
      script += line;
      // getline strips the newline; putting it back also keeps the next file's first line apart
      // from this file's last.
      script += '\n';
    }
  }
  return script;
}

}  // namespace toolscommon

/*
 * Joins scenario files into one script text, line by line, and reads the list of names that the
 * demo plays. Both readers open files through one helper that throws, so a missing file can't pass
 * for an empty one.
 */
#include "scenarios/scenario_script.h"

#include <fstream>
#include <stdexcept>

namespace scenarios {

namespace {

constexpr const char* kShots = "@SHOTS@";

std::filesystem::path scenarioFolder(const std::filesystem::path& sourceDir) {
  return sourceDir / "scenarios";
}

std::ifstream openOrThrow(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no scenario file " + path.string());
  return in;
}

}  // namespace

std::string scenarioScript(const std::filesystem::path& sourceDir,
                           std::span<const std::string> names, const std::string& shotsDir) {
  std::string script;
  for (const std::string& name : names) {
    std::ifstream in = openOrThrow(scenarioFolder(sourceDir) / (name + ".script"));
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(kShots);
      if (at != std::string::npos) {
        if (shotsDir.empty()) continue;
        // Only the first marker on a line is replaced: with shotsDir "out", "@SHOTS@/a.png"
        // becomes "out/a.png".
        line.replace(at, std::char_traits<char>::length(kShots), shotsDir);
      }
      script += line;
      // getline drops the line end, so it is put back; a file whose last line has none still can't
      // run into the next scenario.
      script += '\n';
    }
  }
  return script;
}

std::string scenarioScript(const std::filesystem::path& sourceDir,
                           std::initializer_list<std::string> names, const std::string& shotsDir) {
  return scenarioScript(sourceDir, std::span<const std::string>(names.begin(), names.size()),
                        shotsDir);
}

std::vector<std::string> demoScenarios(const std::filesystem::path& sourceDir) {
  std::ifstream in = openOrThrow(scenarioFolder(sourceDir) / "demo.list");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

}  // namespace scenarios

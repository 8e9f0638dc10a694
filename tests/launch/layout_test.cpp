// Every screen the whole-game chains reach fits the phone it runs on: at each of five phone
// shapes, at each of the scenarios' screenshot moments, `dump layout` finds no button under
// another, no button or girl cut by the screen's edge, no text wider than its backing or lost on
// what is drawn under it and no background short of the screen, except what layout_forced.txt lists as forced by the game's
// positions (each with its reason). A listed fault that no longer happens fails too, so the
// list stays true.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/game/driver_script.h"
#include "scenarios/scenario_script.h"

namespace {

struct Phone {
  const char* name;
  float w, h;
};

constexpr Phone kPhones[] = {{"720x1280", 720, 1280},   {"1080x1920", 1080, 1920},
                             {"1080x2340", 1080, 2340}, {"1440x3200", 1440, 3200},
                             {"768x1024", 768, 1024}};

// The chains of the behaviour pins: together they reach every screenshot moment.
const std::vector<std::vector<std::string>> kChains = {
    {"to_level_screen", "single_player_dress", "single_player_submit"},
    {"to_level_screen", "battle_dress", "battle_win"},
    {"to_level_screen", "battle_dress", "battle_time_up"},
    {"to_level_screen", "single_player_dress", "exit_popup"}};

// Screens no chain reaches, opened on their own: a script of their own and its moment's name.
const std::vector<std::pair<std::string, std::string>> kOpened = {
    {"open SplashScreen\nwait 1\n", "SplashScreen"},
    {"open UserProfile\nwait 2\n", "UserProfile"}};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// "SIZE | SHOT | KIND | WHAT [| WHAT]" keys of the listed faults for this phone ("*" for
// every size); the reason after '#' is for the reader.
std::set<std::string> forcedFor(const std::string& phone) {
  std::ifstream in(std::string(WARDROBE_SOURCE_DIR) + "/tests/launch/layout_forced.txt");
  EXPECT_TRUE(in) << "no layout_forced.txt";
  std::set<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto bar = line.find('|');
    const std::string size = trim(line.substr(0, bar));
    if (size != "*" && size != phone) continue;
    keys.insert(phone + " | " + trim(line.substr(bar + 1)));
  }
  return keys;
}

class Layout : public ::testing::TestWithParam<Phone> {};

TEST_P(Layout, EveryScreenFitsExceptWhatThePositionsForce) {
  const Phone phone = GetParam();
  std::map<std::string, double> found;  // key -> share
  // The scripts, each screenshot moment marked "screenshot @/SHOT.png".
  std::vector<std::string> scripts;
  for (const auto& chain : kChains)
    scripts.push_back(scenarios::scenarioScript(WARDROBE_SOURCE_DIR, chain, "@"));
  // The single-player preview, after its camera show, with the down panel's back button.
  scripts.push_back(
      scenarios::scenarioScript(WARDROBE_SOURCE_DIR, {"to_level_screen", "single_player_dress"}, "@") +
      "tap-image Preview_Button.png\nwait 12\nscreenshot @/PlayArea-preview.png\n");
  for (const auto& [opening, shot] : kOpened)
    scripts.push_back(opening + "screenshot @/" + shot + ".png\n");
  // The moments already checked, by the lines played to reach them: the chains share their
  // first scenarios, and the same lines from launch reach the same screen.
  std::set<std::string> checked;
  for (const std::string& marked : scripts) {
    // Each screenshot moment becomes a layout dump, named by the shot.
    std::string script, played;
    std::vector<std::string> shots;
    std::istringstream in(marked);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("screenshot @/", 0) == 0) {
        // Checked already: a line all the same, so a stop names the scenario's line number.
        if (!checked.insert(played).second) {
          script += "# checked in an earlier chain\n";
          continue;
        }
        shots.push_back(line.substr(13, line.size() - 13 - 4));
        script += "dump layout\n";
      } else if (line.rfind("dump ", 0) != 0) {
        script += line + "\n";
        played += line + "\n";
      }
    }
    SessionOptions options;
    options.window = {phone.w, phone.h};
    const ScriptResult r = runScript(script, options);
    // A chain whose taps stop finding their buttons at this shape is a fault of its own.
    if (r.status != 0) {
      found[std::string(phone.name) + " | script | stopped | " + trim(r.err.substr(0, r.err.find('\n')))] = 1.0;
    }
    const auto dumps = r.lines();
    for (std::size_t i = 0; i < dumps.size() && i < shots.size(); ++i) {
      for (const auto& f : dumps[i].value("faults", nlohmann::json::array())) {
        std::string key = std::string(phone.name) + " | " + shots[i] + " | " +
                          f["kind"].get<std::string>();
        for (const auto& w : f["what"]) key += " | " + w.get<std::string>();
        found[key] = f["share"].get<double>();
      }
    }
  }
  const std::set<std::string> forced = forcedFor(phone.name);
  for (const auto& [key, share] : found) {
    EXPECT_TRUE(forced.count(key)) << key << " (share " << share << ")";
  }
  for (const std::string& key : forced) {
    EXPECT_TRUE(found.count(key)) << key << " is listed as forced but no longer happens";
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, Layout, ::testing::ValuesIn(kPhones),
                         [](const auto& phone) { return std::string("at_") + phone.param.name; });

}  // namespace

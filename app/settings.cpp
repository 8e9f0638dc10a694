#include "app/settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

namespace {

GameSettings& current() {
  static GameSettings settings;
  return settings;
}

bool isAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Entry {
  const char* fileKey;
  const char* envVar;
  std::string GameSettings::*field;
  bool (*valid)(std::string_view);
};

constexpr Entry kEntries[] = {
    {"applovinSdkKey", "WARDROBE_APPLOVIN_KEY", &GameSettings::applovinSdkKey,
     &isValidApplovinKey},
    {"ironSourceAppKey", "WARDROBE_IRONSOURCE_KEY", &GameSettings::ironSourceAppKey,
     &isValidIronSourceKey},
    {"storeLink", "WARDROBE_STORE_LINK", &GameSettings::storeLink, &isValidStoreLink},
};

// The file's entries; anything unreadable is reported by name only.
void readFile(const std::string& path, GameSettings& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no file: every entry unset
  std::stringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    engine::debugLog("settings: " + path + " is not a JSON object; ignored");
    return;
  }
  for (const Entry& e : kEntries) {
    auto it = json.find(e.fileKey);
    if (it == json.end()) continue;
    if (!it->is_string() || !e.valid(it->get_ref<const std::string&>())) {
      engine::debugLog(std::string("settings: \"") + e.fileKey + "\" in " + path +
                       " has the wrong form; ignored");
      continue;
    }
    out.*e.field = it->get<std::string>();
  }
}

}  // namespace

bool isValidApplovinKey(std::string_view text) {
  return text.size() == 86 &&
         std::all_of(text.begin(), text.end(), [](char c) { return isAsciiAlnum(c) || c == '_'; });
}

bool isValidIronSourceKey(std::string_view text) {
  return text.size() == 9 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool isValidStoreLink(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("https://")) {
    rest = text.substr(8);
  } else if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else {
    return false;
  }
  // A host must follow, and the link goes to another program, so no spaces or control bytes.
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

SettingsSources processSettingsSources() {
  return {[](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  }};
}

std::string settingsFilePath(const SettingsSources& sources) {
  auto nonEmpty = [&](const char* name) -> std::optional<std::string> {
    auto v = sources.env ? sources.env(name) : std::nullopt;
    if (v && !v->empty()) return v;
    return std::nullopt;
  };
  if (auto path = nonEmpty("WARDROBE_SETTINGS")) return *path;
  if (auto config = nonEmpty("XDG_CONFIG_HOME")) return *config + "/wardrobe-duel/settings.json";
  if (auto home = nonEmpty("HOME")) return *home + "/.config/wardrobe-duel/settings.json";
  return {};
}

GameSettings loadGameSettings(const SettingsSources& sources) {
  GameSettings out;
  const std::string path = settingsFilePath(sources);
  if (!path.empty()) readFile(path, out);
  if (!sources.env) return out;
  for (const Entry& e : kEntries) {
    auto v = sources.env(e.envVar);
    if (!v) continue;
    if (v->empty()) {
      (out.*e.field).clear();  // set but empty: deliberately unset
      continue;
    }
    if (!e.valid(*v)) {
      // An override of the wrong form unsets the entry rather than falling back to the file:
      // the person who set it meant to replace the value.
      engine::debugLog(std::string("settings: ") + e.envVar + " has the wrong form; ignored");
      (out.*e.field).clear();
      continue;
    }
    out.*e.field = *v;
  }
  return out;
}

const GameSettings& gameSettings() { return current(); }

void setGameSettings(GameSettings settings) { current() = std::move(settings); }

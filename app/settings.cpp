#include "app/settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Our file is a few hundred bytes; anything this big is not it.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// The file's text; nothing for a missing file, and nothing with one log line for anything but
// a regular file of at most kMaxSettingsBytes (a device, a pipe or a huge file would hang the
// launch or fill the memory).
std::optional<std::string> readSettingsText(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;  // no file: no settings
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    engine::debugLog("settings: " + path + " " + why + "; no settings are read");
    return std::nullopt;
  };
  if (ec) return refuse("cannot be read");
  if (status.type() != fs::file_type::regular) return refuse("is not a regular file");
  const auto size = fs::file_size(path, ec);
  if (ec) return refuse("cannot be read");
  if (size > kMaxSettingsBytes) return refuse("is larger than 64 KB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // Read with the same bound, in case the file grew since it was measured.
  std::string text(kMaxSettingsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return refuse("cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxSettingsBytes) return refuse("is larger than 64 KB");
  return text;
}

// The file's entries; anything unreadable is reported by name only.
void readFile(const std::string& path, GameSettings& out) {
  const auto text = readSettingsText(path);
  if (!text) return;
  const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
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
  // A host must follow, and the link goes to another program: printable ASCII only, so no
  // spaces, control bytes, or characters that display as something else (a right-to-left
  // override, look-alike letters).
  if (rest.empty() || rest.front() == '/') return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f;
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

// The game's settings that must never be compiled in: the two ad-network keys the host asks
// for and the store-page link. They come from a small JSON file, and environment variables
// override single entries (docs/settings.md). A value of the wrong form counts as unset, and
// an unset value answers the empty string. The values never go to the debug log, analytics or
// the globals registry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GameSettings {
  std::string applovinSdkKey;    // 86 letters, digits or '_'
  std::string ironSourceAppKey;  // 9 lowercase hex digits
  std::string storeLink;         // an http:// or https:// link
};

[[nodiscard]] bool isValidApplovinKey(std::string_view text);
[[nodiscard]] bool isValidIronSourceKey(std::string_view text);
[[nodiscard]] bool isValidStoreLink(std::string_view text);

// Where settings come from; `env` answers an environment variable or nothing.
struct SettingsSources {
  std::function<std::optional<std::string>(const std::string&)> env;
};
// The process environment.
[[nodiscard]] SettingsSources processSettingsSources();

// The file looked at: $WARDROBE_SETTINGS, else $XDG_CONFIG_HOME/wardrobe-duel/settings.json,
// else $HOME/.config/wardrobe-duel/settings.json; empty when none of those can be formed.
[[nodiscard]] std::string settingsFilePath(const SettingsSources& sources);

// Reads the file (a missing file is no error; a malformed one, or an entry of the wrong form,
// is reported once in the debug log without its value, and skipped), then applies the
// environment overrides WARDROBE_APPLOVIN_KEY, WARDROBE_IRONSOURCE_KEY, WARDROBE_STORE_LINK.
[[nodiscard]] GameSettings loadGameSettings(const SettingsSources& sources);

// The settings of this run, loaded by the launch; empty before it.
[[nodiscard]] const GameSettings& gameSettings();
void setGameSettings(GameSettings settings);

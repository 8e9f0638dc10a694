// The settings file is the player's or a packager's: any bytes give settings of the right form
// or none, and no value ever reaches the debug log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "engine/debug_log.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::scratch().write(
      "settings.json", std::string_view(reinterpret_cast<const char*>(data), data ? size : 0));
  engine::clearDebugLog();
  const SettingsSources sources{[&path](const std::string& name) -> std::optional<std::string> {
    if (name == "WARDROBE_SETTINGS") return path;
    return std::nullopt;
  }};
  const GameSettings s = loadGameSettings(sources);
  fuzz::check(s.applovinSdkKey.empty() || isValidApplovinKey(s.applovinSdkKey));
  fuzz::check(s.ironSourceAppKey.empty() || isValidIronSourceKey(s.ironSourceAppKey));
  fuzz::check(s.storeLink.empty() || isValidStoreLink(s.storeLink));
  for (const std::string& line : engine::takeDebugLogLines()) {
    for (const std::string* value : {&s.applovinSdkKey, &s.ironSourceAppKey, &s.storeLink}) {
      fuzz::check(value->empty() || line.find(*value) == std::string::npos);
    }
  }
  return 0;
}

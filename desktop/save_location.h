// Where the desktop game keeps its saves: $XDG_DATA_HOME/wardrobe-duel/, else
// ~/.local/share/wardrobe-duel/. The save store and the analytics file live there.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace desktop {

inline constexpr const char* kStoreFileName = "saves.sqlite";
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

// The folder, from an environment lookup (a relative XDG_DATA_HOME is ignored, as the base
// directory rules say); empty when neither variable helps.
[[nodiscard]] std::string defaultSaveFolder(
    const std::function<std::optional<std::string>(const std::string&)>& env);

// The process environment's answer.
[[nodiscard]] std::optional<std::string> processEnv(const std::string& name);

// Creates the folder (and its parents) with owner-only rights; false when it cannot exist.
bool ensureFolder(const std::string& folder);

// The store file of a run: `--store`, else the default save folder's (made if missing); empty
// when no folder can be made.
[[nodiscard]] std::string storePathFor(const std::string& storeOption);
// The same file for a command that only reads it: the folder is never made.
[[nodiscard]] std::string existingStorePathFor(const std::string& storeOption);

}  // namespace desktop

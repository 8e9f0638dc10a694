// The saved game as JSON: one member per key, {"type": "int"|"bool"|"float"|"string",
// "value": ...}. The state dumps show the store in this form, and a save export is this object.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/key_value_store.h"

namespace engine {

// A save import file is refused above this size; a saved game is a few tens of kilobytes.
inline constexpr std::size_t kMaxSaveFileBytes = 16u << 20;
// Key names of a save file: 1 to this many printable characters.
inline constexpr std::size_t kMaxSaveKeyCharacters = 200;

// Why `key` cannot be a saved key (1 to 200 printable UTF-8 characters), if it cannot. Every
// way into the store from outside (a save file, a driver script) applies this rule.
[[nodiscard]] std::optional<std::string> saveKeyProblem(const std::string& key);
// Why `value` cannot be a saved float (it must be finite and within the float range), if not.
[[nodiscard]] std::optional<std::string> saveFloatProblem(double value);

// The value as the game reads it through the store's typed getters.
[[nodiscard]] nlohmann::json storedValueJson(const StoredValue& value);
// Every key of the store, sorted by name.
[[nodiscard]] nlohmann::json saveJson(const KeyValueStore& store);
[[nodiscard]] nlohmann::json saveJson(const std::vector<StoredValue>& values);

// Checks a save file's text: a JSON object whose members are keys of 1 to 200 printable
// characters, each with a known type and a value that fits it. Answers the values (in their
// stored text form, in file order) or a message naming the first bad entry.
[[nodiscard]] std::variant<std::vector<StoredValue>, std::string> readSaveJson(
    std::string_view text);

// Replaces the whole content of `store` with `values` in one transaction.
void replaceSave(KeyValueStore& store, const std::vector<StoredValue>& values);

}  // namespace engine

// The globals that mirror a saved key of the same name, listed once: the launch loads them
// from this list, the globals registry lists them from it, and every write-through of a
// changed value finds its global in it. writeSaved() writes several keys in one store
// transaction, so a crash keeps all of them or none.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct SavedGlobal {
  std::string_view key;  // also the global's name
  std::variant<int*, bool*, float*> global;
};

// Every mirrored global: the sound switches and volumes, the coins, the rank and the record.
[[nodiscard]] std::span<const SavedGlobal> savedGlobals();
// The entry for a key, or nullptr for a key no global mirrors.
[[nodiscard]] const SavedGlobal* findSavedGlobal(std::string_view key);
// Sets every mirrored global from its key (a missing key reads as its type's zero).
void loadSavedGlobals();

// One value for a saved key. When a global mirrors the key (of the same type) it is set too.
struct SavedValue {
  std::string key;
  std::variant<int, bool, float, std::string> value;
};
// Writes every value to its key (and mirrored global) in one store transaction, then flushes.
void writeSaved(std::initializer_list<SavedValue> values);
void writeSaved(std::span<const SavedValue> values);

/*
 * Ties a fixed table of key and global pairs to the key-value store, in both directions. At load,
 * each table entry pulls its value from the store into its global. On a write, each value goes to
 * the store first and then, through a lookup in the same table, to the global of that key, so the
 * two stay in step. The globals themselves are the shared state; the table only points at them.
 */
#include "app/saved_globals.h"

#include <array>

#include "app/game_globals.h"
#include "engine/services.h"

namespace {

// The size must match the number of rows. A larger one would still compile, but its extra entries
// would hold an empty key and a null int pointer, which loadSavedGlobals() would write through.
const std::array<SavedGlobal, 19> kSavedGlobals = {{
    {"isMusicOn", &isMusicOn},
    {"isSoundOn", &isSoundOn},
    {"SFXSound", &SFXSound},
    {"MusicSound", &MusicSound},
    {"TotalCoin", &TotalCoin},
    {"CurrentLevel", &CurrentLevel},
    {"AvatarSelected", &AvatarSelected},
    {"AvatarTagSelected", &AvatarTagSelected},
    {"countBattleWin", &countBattleWin},
    {"AverageScoreCount", &AverageScoreCount},
    {"SingalPlayerEarnCoin", &SingalPlayerEarnCoin},
    {"SingalPlayerGamePlay", &SingalPlayerGamePlay},
    {"MultiPlayerEarnCoin", &MultiPlayerEarnCoin},
    {"MultiPlayerGamePlay", &MultiPlayerGamePlay},
    {"LevelInt", &LevelInt},
    {"CuntinueWIn", &CuntinueWIn},
    {"WhichTargetWin", &WhichTargetWin},
    {"LoseChance", &LoseChance},
    {"isAdmobEnable", &isAdmobEnable},
}};

// Merges several lambdas into one callable, so that std::visit picks the branch by the type the
// variant holds.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// Spelled out for compilers without class template argument deduction for aggregates (the
// fuzz build's clang 14).
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

void writeOne(engine::KeyValueStore& store, const SavedValue& v) {
  // Null for a key outside the table; the value then goes to the store alone.
  const SavedGlobal* mirror = findSavedGlobal(v.key);
  std::visit(Overloaded{
                 [&](int x) {
                   store.setInt(v.key, x);
                   // std::get throws when the variant holds another type, which here would leave
                   // the transaction open. With this test, an int written to a bool global's key
                   // reaches the store and leaves the global unchanged.
                   if (mirror && std::holds_alternative<int*>(mirror->global))
                     *std::get<int*>(mirror->global) = x;
                 },
                 [&](bool x) {
                   store.setBool(v.key, x);
                   if (mirror && std::holds_alternative<bool*>(mirror->global))
                     *std::get<bool*>(mirror->global) = x;
                 },
                 [&](float x) {
                   store.setFloat(v.key, x);
                   if (mirror && std::holds_alternative<float*>(mirror->global))
                     *std::get<float*>(mirror->global) = x;
                 },
                 [&](const std::string& x) { store.setString(v.key, x); },
             },
             v.value);
}

}  // namespace

std::span<const SavedGlobal> savedGlobals() { return kSavedGlobals; }

const SavedGlobal* findSavedGlobal(std::string_view key) {
  for (const SavedGlobal& g : kSavedGlobals) {
    // The pointer refers to the static table, so callers may keep it.
    if (g.key == key) return &g;
  }
  return nullptr;
}

void loadSavedGlobals() {
  auto& store = engine::services().store();
  for (const SavedGlobal& g : kSavedGlobals) {
    // A pointer type added to the variant will not compile here until it has its own lambda.
    std::visit(Overloaded{
                   [&](int* p) { *p = store.getInt(g.key); },
                   [&](bool* p) { *p = store.getBool(g.key); },
                   [&](float* p) { *p = store.getFloat(g.key); },
               },
               g.global);
  }
}

void writeSaved(std::span<const SavedValue> values) {
  auto& store = engine::services().store();
  store.beginTransaction();
  // Globals change during this loop, before the commit; if a key is listed twice, the later value
  // is applied last.
  for (const SavedValue& v : values) writeOne(store, v);
  store.commitTransaction();
  store.flush();
}

void writeSaved(std::initializer_list<SavedValue> values) {
  // The list's backing array lives until the caller's full expression ends, so the span stays
  // valid throughout.
  writeSaved(std::span<const SavedValue>(values.begin(), values.size()));
}

/*
 * Lets named variables be listed, dumped as JSON, set from text and reset. Each add() overload
 * wraps its variable in an entry of closures that read it, parse text into it and restore the
 * value it had when added; the other methods work on these entries. The closures hold the
 * variable's address, so it must outlive its entry. Text that fails to parse returns false and
 * leaves the variable unchanged.
 */
#include "engine/globals_registry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/number_text.h"

namespace engine {

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whole-text decimal integers only: "12x" or "" are bad text, not 12 or 0.
template <class Int>
bool parseInt(std::string_view s, Int& out) {
  s = trimBlanks(s);
  // from_chars does not accept a leading plus sign, so one is dropped here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  Int v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Leftover characters or a value outside Int's range fail too; `out` is written only after this
  // check.
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool parseFloat(std::string_view s, float& out) {
  s = trimBlanks(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0.f;
  // Infinity and NaN count as bad text.
  if (s.empty() || !parseNumberText(s, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseBool(std::string_view s, bool& out) {
  s = trimBlanks(s);
  if (s == "true" || s == "1") {
    out = true;
    return true;
  }
  if (s == "false" || s == "0") {
    out = false;
    return true;
  }
  return false;
}

// "960x640" splits at the first x into 960 and 640; parseFloat trims each half, so "960 x 640"
// works too. The local `v` keeps `out` whole when only the width parses.
bool parseSize(std::string_view s, Size& out) {
  const auto x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  Size v;
  if (!parseFloat(s.substr(0, x), v.width) || !parseFloat(s.substr(x + 1), v.height)) return false;
  out = v;
  return true;
}

}  // namespace

// Names stay unique: adding a known name replaces its entry in the same position, and the reset
// value becomes the one the variable held at that later add().
void GlobalRegistry::put(Entry entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == entry.name; });
  if (it != entries_.end())
    *it = std::move(entry);
  else
    entries_.push_back(std::move(entry));
}

void GlobalRegistry::add(std::string name, bool* var) {
  const bool initial = *var;
  put({std::move(name), [var] { return nlohmann::json(*var); },
       [var](std::string_view t) { return parseBool(t, *var); }, [var, initial] { *var = initial; }});
}

void GlobalRegistry::add(std::string name, int* var) {
  const int initial = *var;
  put({std::move(name), [var] { return nlohmann::json(*var); },
       [var](std::string_view t) { return parseInt(t, *var); }, [var, initial] { *var = initial; }});
}

void GlobalRegistry::add(std::string name, long long* var) {
  const long long initial = *var;
  put({std::move(name), [var] { return nlohmann::json(*var); },
       [var](std::string_view t) { return parseInt(t, *var); }, [var, initial] { *var = initial; }});
}

void GlobalRegistry::add(std::string name, float* var) {
  const float initial = *var;
  put({std::move(name), [var] { return floatJson(*var); },
       [var](std::string_view t) { return parseFloat(t, *var); }, [var, initial] { *var = initial; }});
}

// Strings are taken as they are, blanks included, so no text is refused.
void GlobalRegistry::add(std::string name, std::string* var) {
  const std::string initial = *var;
  put({std::move(name), [var] { return nlohmann::json(*var); },
       [var](std::string_view t) {
         *var = std::string(t);
         return true;
       },
       [var, initial] { *var = initial; }});
}

void GlobalRegistry::add(std::string name, Size* var) {
  const Size initial = *var;
  put({std::move(name),
       [var] { return nlohmann::json{{"width", floatJson(var->width)}, {"height", floatJson(var->height)}}; },
       [var](std::string_view t) { return parseSize(t, *var); }, [var, initial] { *var = initial; }});
}

void GlobalRegistry::add(std::string name, std::span<int> array) {
  // The span does not own its elements, so the reset value needs a copy of its own.
  const std::vector<int> initial(array.begin(), array.end());
  put({std::move(name), [array] { return nlohmann::json(std::vector<int>(array.begin(), array.end())); },
       [array](std::string_view t) {
         // Every element at once, so a typo cannot leave the array half written.
         std::vector<int> values;
         while (true) {
           const auto comma = t.find(',');
           int v = 0;
           // With no comma left, substr(0, npos) takes the rest. "1,2,3" gives three values;
           // "1,,3" fails on the empty middle part.
           if (!parseInt(t.substr(0, comma), v)) return false;
           values.push_back(v);
           if (comma == std::string_view::npos) break;
           t.remove_prefix(comma + 1);
         }
         // The count must match exactly: two values for an array of three change nothing.
         if (values.size() != array.size()) return false;
         std::copy(values.begin(), values.end(), array.begin());
         return true;
       },
       [array, initial] { std::copy(initial.begin(), initial.end(), array.begin()); }});
}

std::vector<std::string> GlobalRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

bool GlobalRegistry::contains(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

nlohmann::json GlobalRegistry::dump() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : entries_) out[e.name] = e.get();
  return out;
}

// False means either an unknown name or text that the entry's parser refused.
bool GlobalRegistry::setFromString(std::string_view name, std::string_view text) {
  for (const auto& e : entries_)
    if (e.name == name) return e.set(text);
  return false;
}

void GlobalRegistry::resetAll() {
  for (const auto& e : entries_) e.reset();
}

// Drops the entries only; the variables keep their current values.
void GlobalRegistry::clear() { entries_.clear(); }

// One registry shared by all callers, created on the first call.
GlobalRegistry& globals() {
  static GlobalRegistry registry;
  return registry;
}

}  // namespace engine

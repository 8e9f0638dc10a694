#include "engine/save_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <set>

#include "engine/edit_box.h"
#include "engine/json_text.h"
#include "stored_value_text.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A key as a message shows it: quoted, escaped, and cut when long.
std::string shownKey(const std::string& key) {
  constexpr std::size_t kShown = 40;
  const bool cut = utf8Length(key) > kShown;
  const std::string shown = cut ? utf8Prefix(key, kShown) + "..." : key;
  return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The stored text of `value` as `type`, or why it does not fit.
std::variant<StoredValue, std::string> typedValue(const std::string& key, const std::string& type,
                                                  const Json& value) {
  if (type == "int") {
    const bool fits = (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) ||
                      (value.is_number_integer() && !value.is_number_unsigned() &&
                       value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX);
    if (!fits) return std::string("an int is a whole number from -2147483648 to 2147483647");
    return StoredValue{key, ValueType::Int, store_text::fromInt(value.get<int>())};
  }
  if (type == "bool") {
    if (!value.is_boolean()) return std::string("a bool is true or false");
    return StoredValue{key, ValueType::Bool, store_text::fromBool(value.get<bool>())};
  }
  if (type == "float") {
    const double d = value.is_number() ? value.get<double>() : NAN;
    if (const auto problem = saveFloatProblem(d)) return *problem;
    return StoredValue{key, ValueType::Float, store_text::fromFloat(static_cast<float>(d))};
  }
  if (type == "string") {
    if (!value.is_string()) return std::string("a string value is a JSON string");
    return StoredValue{key, ValueType::String, value.get<std::string>()};
  }
  return "unknown type " + shownKey(type) + " (int, bool, float or string)";
}

// The parser's message without its "[json.exception...]" prefix.
std::string parseMessage(const nlohmann::json::exception& e) {
  const std::string what = e.what();
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// The JSON writer refuses text that is not UTF-8 (overlong forms and surrogates included).
bool isUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

// Every byte that does not continue a character starts one once the text is known to be UTF-8.
// Control characters are C0, DEL and C1 (U+0080..U+009F, "\xC2\x80".."\xC2\x9F").
std::optional<std::string> saveKeyProblem(const std::string& key) {
  if (key.empty()) return "a key needs at least one character";
  if (!isUtf8(key)) return "a key is UTF-8 text";
  if (utf8Length(key) > kMaxSaveKeyCharacters) return "a key has at most 200 characters";
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto b = static_cast<unsigned char>(key[i]);
    const bool c1 = b == 0xC2 && i + 1 < key.size() &&
                    static_cast<unsigned char>(key[i + 1]) < 0xA0;
    if (b < 0x20 || b == 0x7F || c1) return "a key has only printable characters";
  }
  return std::nullopt;
}

std::optional<std::string> saveFloatProblem(double value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
    return std::string("a float is a finite number within the float range");
  }
  return std::nullopt;
}

nlohmann::json storedValueJson(const StoredValue& v) {
  nlohmann::json j;
  switch (v.type) {
    case ValueType::Int:
      j["type"] = "int";
      j["value"] = store_text::toInt(v.type, v.text);
      break;
    case ValueType::Bool:
      j["type"] = "bool";
      j["value"] = store_text::toBool(v.type, v.text);
      break;
    case ValueType::Float:
      j["type"] = "float";
      j["value"] = floatJson(store_text::toFloat(v.type, v.text));
      break;
    case ValueType::String:
      j["type"] = "string";
      j["value"] = v.text;
      break;
  }
  return j;
}

nlohmann::json saveJson(const KeyValueStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& v : store.all()) out[v.key] = storedValueJson(v);
  return out;
}

std::variant<std::vector<StoredValue>, std::string> readSaveJson(std::string_view text) {
  if (text.size() > kMaxSaveFileBytes) return std::string("the file is larger than 16 MiB");
  std::set<std::string> seen;
  std::string duplicate;
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end(),
                      [&](int depth, Json::parse_event_t event, Json& parsed) {
                        if (depth == 1 && event == Json::parse_event_t::key && duplicate.empty()) {
                          const auto& key = parsed.get_ref<const std::string&>();
                          if (!seen.insert(key).second) duplicate = key;
                        }
                        return true;
                      });
  } catch (const nlohmann::json::exception& e) {
    return "not JSON: " + parseMessage(e);
  }
  if (!doc.is_object()) return std::string("the file is not a JSON object of saved keys");
  if (!duplicate.empty()) return "entry " + shownKey(duplicate) + ": the key appears twice";

  std::vector<StoredValue> values;
  for (const auto& [key, entry] : doc.items()) {
    const std::string name = "entry " + shownKey(key) + ": ";
    if (const auto problem = saveKeyProblem(key)) return name + *problem;
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") ||
        !entry.contains("value") || !entry["type"].is_string()) {
      return name + "wants {\"type\": TYPE, \"value\": VALUE} and nothing else";
    }
    auto typed = typedValue(key, entry["type"].get<std::string>(), entry["value"]);
    if (auto* why = std::get_if<std::string>(&typed)) return name + *why;
    values.push_back(std::get<StoredValue>(std::move(typed)));
  }
  return values;
}

void replaceSave(KeyValueStore& store, const std::vector<StoredValue>& values) {
  store.beginTransaction();
  store.removeAll();
  for (const auto& v : values) {
    switch (v.type) {
      case ValueType::Int:
        store.setInt(v.key, store_text::toInt(v.type, v.text));
        break;
      case ValueType::Bool:
        store.setBool(v.key, store_text::toBool(v.type, v.text));
        break;
      case ValueType::Float:
        store.setFloat(v.key, store_text::toFloat(v.type, v.text));
        break;
      case ValueType::String:
        store.setString(v.key, v.text);
        break;
    }
  }
  store.commitTransaction();
  store.flush();
}

}  // namespace engine

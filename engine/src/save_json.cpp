#include "engine/save_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "engine/edit_box.h"
#include "engine/json_text.h"
#include "stored_value_text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A key as a message shows it: quoted, escaped, and cut when long.
std::string shownKey(const std::string& key) {
  constexpr std::size_t kShown = 40;
  const bool cut = utf8Length(key) > kShown;
  const std::string shown = cut ? utf8Prefix(key, kShown) + "..." : key;
  return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
std::string parseMessage(const std::exception& e) {
  const std::string what = e.what();
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// Reads a save file in one pass as the parser meets it, without building the document: each
// entry is checked when it closes, and the first bad one (or the first syntax error) stops the
// reading there, so a bad file costs no more than the text before its fault.
class SaveFileReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  [[nodiscard]] const std::string& problem() const { return problem_; }
  [[nodiscard]] std::vector<StoredValue> values() && { return std::move(values_); }

  bool null() override { return scalar(nullptr); }
  bool boolean(bool v) override { return scalar(v); }
  bool number_integer(number_integer_t v) override { return scalar(v); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
  bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
  bool string(string_t& v) override { return scalar(std::move(v)); }
  bool binary(binary_t&) override { return scalar(nullptr); }

  bool start_object(std::size_t) override { return structure(Json::object()); }
  bool start_array(std::size_t) override { return structure(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    if (depth_ == 1) {
      key_ = std::move(k);
      if (const auto problem = saveKeyProblem(key_)) return refuse(*problem);
      if (!keys_.insert(key_).second) return refuse("the key appears twice");
      return true;
    }
    if (depth_ != 2) return true;  // inside a nested value, refused when the entry closes
    if (k == "type" || k == "value") {
      auto& seen = k == "type" ? type_ : value_;
      if (seen) return refuse("\"" + k + "\" appears twice");
      member_ = k == "type" ? &type_ : &value_;
      return true;
    }
    return refuse(kEntryForm);
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    if (problem_.empty()) problem_ = "not JSON: " + parseMessage(e);
    return false;
  }

 private:
  static constexpr const char* kEntryForm =
      "wants {\"type\": TYPE, \"value\": VALUE} and nothing else";

  bool scalar(Json v) {
    if (depth_ == 0) return refuseFile();
    if (depth_ == 1) return refuse(kEntryForm);
    if (depth_ == 2) *member_ = std::move(v);
    return true;
  }

  bool structure(Json empty) {
    ++depth_;
    if (depth_ == 1) return empty.is_object() ? true : refuseFile();
    if (depth_ == 2) {
      if (!empty.is_object()) return refuse(kEntryForm);
      type_.reset();
      value_.reset();
      return true;
    }
    // A member's value that is an array or an object: the entry is refused when it closes, as
    // no type takes one; its content is only passed over.
    if (depth_ == 3) *member_ = std::move(empty);
    return true;
  }

  bool close() {
    if (--depth_ != 1) return true;
    if (!type_ || !value_ || !type_->is_string()) return refuse(kEntryForm);
    auto typed = typedValue(key_, type_->get<std::string>(), *value_);
    if (auto* why = std::get_if<std::string>(&typed)) return refuse(*why);
    values_.push_back(std::get<StoredValue>(std::move(typed)));
    return true;
  }

  bool refuse(const std::string& why) {
    problem_ = "entry " + shownKey(key_) + ": " + why;
    return false;
  }
  bool refuseFile() {
    problem_ = "the file is not a JSON object of saved keys";
    return false;
  }

  int depth_ = 0;
  std::string key_;
  std::unordered_set<std::string> keys_;
  std::optional<Json> type_, value_;
  std::optional<Json>* member_ = nullptr;
  std::vector<StoredValue> values_;
  std::string problem_;
};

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

nlohmann::json saveJson(const KeyValueStore& store) { return saveJson(store.all()); }

nlohmann::json saveJson(const std::vector<StoredValue>& values) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& v : values) out[v.key] = storedValueJson(v);
  return out;
}

std::variant<std::vector<StoredValue>, std::string> readSaveJson(std::string_view text) {
  if (text.size() > kMaxSaveFileBytes) return std::string("the file is larger than 16 MiB");
  SaveFileReader reader;
  const bool read = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  if (!reader.problem().empty()) return reader.problem();
  if (!read) return std::string("not JSON");
  return std::move(reader).values();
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

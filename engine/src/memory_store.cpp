/*
 * Keeps key-value settings in a sorted map for the life of the process. Each value is held as text
 * plus a type tag: setters turn their argument into text and go through put(), and getters look
 * the key up and convert back, giving 0, false or an empty string when it is absent.
 */
#include <map>

#include "memory_store.h"

#include "stored_value_text.h"

namespace engine {
namespace {

class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::vector<StoredValue> values) {
    // The key is read before the assignment moves the value out. A later duplicate key replaces
    // the earlier one.
    for (auto& v : values) values_[v.key] = std::move(v);
  }
  int getInt(std::string_view key) const override {
    const auto* v = find(key);
    return v ? store_text::toInt(v->type, v->text) : 0;
  }
  bool getBool(std::string_view key) const override {
    const auto* v = find(key);
    return v ? store_text::toBool(v->type, v->text) : false;
  }
  float getFloat(std::string_view key) const override {
    const auto* v = find(key);
    return v ? store_text::toFloat(v->type, v->text) : 0.f;
  }
  std::string getString(std::string_view key) const override {
    const auto* v = find(key);
    // The type is not checked here, so a value stored as an int comes back as its text.
    return v ? v->text : std::string();
  }
  void setInt(std::string_view key, int v) override { put(key, ValueType::Int, store_text::fromInt(v)); }
  void setBool(std::string_view key, bool v) override {
    put(key, ValueType::Bool, store_text::fromBool(v));
  }
  void setFloat(std::string_view key, float v) override {
    put(key, ValueType::Float, store_text::fromFloat(v));
  }
  void setString(std::string_view key, std::string_view v) override {
    put(key, ValueType::String, std::string(v));
  }
  // Nothing outlives the process, so there is nothing to make durable.
  void flush() override {}
  // Writes take effect at once, inside a transaction or not.
  void beginTransaction() override {}
  void commitTransaction() override {}
  void removeAll() override { values_.clear(); }
  std::vector<StoredValue> all() const override {
    std::vector<StoredValue> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) out.push_back(v);
    return out;
  }

 private:
  const StoredValue* find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  void put(std::string_view key, ValueType type, std::string text) {
    // Creates the entry or overwrites it, type included: setString() on an int key makes it a
    // string.
    auto& v = values_[std::string(key)];
    v.key = key;
    v.type = type;
    v.text = std::move(text);
  }

  // std::less<> lets find() search by string_view without building a std::string.
  std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> makeMemoryStore(std::vector<StoredValue> values) {
  return std::make_unique<MemoryStore>(std::move(values));
}

}  // namespace engine

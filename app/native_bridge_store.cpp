// NativeBridge: the singleton and the saved-value wrappers.
#include "app/native_bridge.h"
#include "engine/services.h"

namespace {

// Fetched from the services on each call, so the wrappers hold no reference of their own.
engine::KeyValueStore& store() { return engine::services().store(); }

}  // namespace

NativeBridge* NativeBridge::getInstance() {
  // Created on the first call and kept until the program ends; callers share this one object and
  // must not delete it.
  static NativeBridge instance;
  return &instance;
}

int NativeBridge::GetUserDefaultInt(const std::string& key) { return store().getInt(key); }
bool NativeBridge::GetUserDefaultBool(const std::string& key) { return store().getBool(key); }
float NativeBridge::GetUserDefaultFloat(const std::string& key) { return store().getFloat(key); }
std::string NativeBridge::GetUserDefaultString(const std::string& key) {
  return store().getString(key);
}

// Like the other setters, flushes after its single write. A caller saving two related keys
// therefore flushes twice, and an interruption between them can leave only the first one updated.
void NativeBridge::SetUserDefaultInt(const std::string& key, int value) {
  store().setInt(key, value);
  store().flush();
}
void NativeBridge::SetUserDefaultBool(const std::string& key, bool value) {
  store().setBool(key, value);
  store().flush();
}
void NativeBridge::SetUserDefaultFloat(const std::string& key, float value) {
  store().setFloat(key, value);
  store().flush();
}
void NativeBridge::SetUserDefaultString(const std::string& key, const std::string& value) {
  store().setString(key, value);
  store().flush();
}

// NativeBridge: the game's one way to the saved-value store, the wall clock and the host's
// device services. A singleton without state of its own; its state is in the game globals.
#pragma once

#include <string>

class NativeBridge {
 public:
  static NativeBridge* getInstance();

  // Saved values: a missing key reads as 0, false, 0.0 or "". Every set flushes the store.
  static int GetUserDefaultInt(const std::string& key);
  static bool GetUserDefaultBool(const std::string& key);
  static float GetUserDefaultFloat(const std::string& key);
  static std::string GetUserDefaultString(const std::string& key);
  static void SetUserDefaultInt(const std::string& key, int value);
  static void SetUserDefaultBool(const std::string& key, bool value);
  static void SetUserDefaultFloat(const std::string& key, float value);
  static void SetUserDefaultString(const std::string& key, const std::string& value);

  // (The time helpers, the spin timer, sound and device services are added with the app core.)

 private:
  NativeBridge() = default;
};

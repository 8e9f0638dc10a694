// NativeBridge: the game's one way to the saved-value store, the wall clock and the host's
// device services. A singleton without state of its own; its state is in the game globals.
#pragma once

#include <cstdint>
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

  // Wall clock, milliseconds since 1970.
  static std::int64_t getCurrentTime();
  // The ad-disable ("spin") timer, mirrored by the string keys "nextAdmobSeconds" and
  // "nextAdmobTime" so that it survives a restart. start replaces a running period.
  static void startSpinTimer(float hours);
  static void stopSpinTimer();
  // Countdown text "MM:SS"; minutes are not limited to two digits ("100:00").
  static std::string getSecondsToMinutes(std::int64_t seconds);

  // Both channels silent while a full-screen ad shows; the switches stay as they are.
  static void SoundOff();
  // Each switched-on channel back to its volume.
  static void SoundOn();

  // Host device services; a missing host method answers false or is skipped.
  static bool isInternetConnected();
  static void ExitGame();

  // The running screen's vertical squeeze for the ad banner, saved as "AdScale". `tag` names
  // the caller in the log only (1 banner received, 2 host size report). A scale outside (0, 1]
  // (or not a number) is taken as 1.0: a screen is never flattened, mirrored or blown up.
  static void GameAdsScaleSet(float scale, int tag);
  // Runs the 1 s squeeze of the running screen to (1, "AdScale").
  static void resetGameAdsScale();
  // Sets the running screen to (1, "AdScale") at once, ending any squeeze in progress.
  static void applyAdScaleNow();

 private:
  NativeBridge() = default;
};

// Clamps an ad scale into (0, 1]; anything else (NaN, infinities, <= 0, > 1) is 1.0.
[[nodiscard]] float sanitizeAdScale(float scale);

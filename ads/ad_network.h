// The ad controller: reacts to the host's ad events. It squeezes the running screen for the
// first network's banner, mutes the game while a full-screen ad shows, takes that banner away
// for three minutes after every third click on it, and notes when the last full-screen ad
// closed ("AdCounter"), which paces the loading screen's ad variant.
#pragma once

#include <optional>
#include <string>

#include "engine/node.h"

class AdNetwork {
 public:
  static AdNetwork* getInstance();

  // The host's events, by ad name ("Benner", "interstitial", "rewarded").
  void AdmobAdReceiveAd(const std::string& name);
  void AdmobadViewWillPresentScreen(const std::string& name);
  void AdmobadViewDidDismissScreen(const std::string& name);
  void FullAdComplateTapCloseBtn();
  // kind 1 reports the first network's banner height; any other kind squeezes the screen by
  // the reported height at once. A height that is not finite, is negative or is not below the
  // screen height counts as 0 (no banner).
  void bannerAdScaleGet(int kind, float height);
  void bannerAdScaleFaild();

  // The per-frame re-enable check: ends the disable period once its end time has passed.
  void IsAdmobDisableChack(float dt);
  void startAdmobDisableCheck();
  [[nodiscard]] bool isAdmobDisableCheckRunning() const;

  // The first network's banner height in pixels as last reported (a registered global).
  float admobBannerHeight = 0.f;

 private:
  AdNetwork();
  // Not part of any scene: it carries the per-frame check, and a reset of the process state
  // simply drops that schedule.
  engine::NodePtr ticker_;
};

// Banner clicks that start a disable period, and its length in hours (3 minutes).
inline constexpr int kBannerClicksToDisable = 3;
inline constexpr float kAdDisableHours = 0.05f;

// The vertical scale that leaves room for a banner of `height` pixels on a screen
// `screenHeight` pixels high; always within (0, 1]. An unusable height or screen gives 1.
[[nodiscard]] float bannerSqueeze(float height, float screenHeight);
// `height` if it is a usable banner height on that screen, else 0.
[[nodiscard]] float usableBannerHeight(float height, float screenHeight);
// True when a disable period runs and its end time has been reached.
[[nodiscard]] bool adDisablePeriodOver();
// Clears the timer, re-enables the first network's banner and saves it.
void endAdDisablePeriod();

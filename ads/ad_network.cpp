/*
 * Turns host ad events into changes of screen scale, sound and saved settings. A reported banner
 * height is checked, stored and turned into a vertical scale when that banner arrives; while the
 * banner is disabled, its arrival hides it and starts a per-frame check instead. The check ends
 * the disable period once nextAdmobTime is reached. The enabled state is shared through the
 * isAdmobEnable global and saved under the same key.
 */
#include "ads/ad_network.h"

#include <cmath>

#include "app/game_globals.h"
#include "app/host_classes.h"
#include "app/native_bridge.h"
#include "engine/host_bridge.h"

namespace {

constexpr const char* kCheckKey = "IsAdmobDisableChack";

void hideHostBanner(const char* method) {
  engine::hostCallVoid(kHostActivityClass, method, "()V");
}

// "AdScale" back to 1 and the running screen unsqueezed at once.
void unsqueezeNow() {
  NativeBridge::SetUserDefaultFloat("AdScale", 1.f);
  NativeBridge::applyAdScaleNow();
}

}  // namespace

float usableBannerHeight(float height, float screenHeight) {
  if (!std::isfinite(screenHeight) || screenHeight <= 0.f) return 0.f;
  if (!std::isfinite(height) || height < 0.f || height >= screenHeight) return 0.f;
  return height;
}

float bannerSqueeze(float height, float screenHeight) {
  const float h = usableBannerHeight(height, screenHeight);
  if (h == 0.f) return 1.f;
  // A banner of 100 pixels on a screen of 1000 passes 1 - 100 / 1000 = 0.9 on to sanitizeAdScale.
  return sanitizeAdScale(1.f - h / screenHeight);
}

bool adDisablePeriodOver() {
  // Both timer values must be non-zero: without that test an unset end time of 0 would count as
  // already reached.
  return nextAdmobSeconds != 0 && nextAdmobTime != 0 && !isAdmobEnable &&
         NativeBridge::getCurrentTime() >= nextAdmobTime;
}

void endAdDisablePeriod() {
  NativeBridge::stopSpinTimer();
  isAdmobEnable = true;
  NativeBridge::SetUserDefaultBool("isAdmobEnable", true);
}

AdNetwork::AdNetwork() : ticker_(engine::Node::create()) {
  // A persistent node: running without a scene, so its schedules tick on every frame whatever
  // screen is shown.
  ticker_->onEnter();
}

AdNetwork* AdNetwork::getInstance() {
  // Never destroyed: it lives for the whole run, past the director's own teardown.
  static AdNetwork* instance = new AdNetwork();
  return instance;
}

void AdNetwork::AdmobAdReceiveAd(const std::string& name) {
  if (name != "Benner") return;
  if (isAdmobEnable) {
    // Uses the height stored by an earlier bannerAdScaleGet with kind 1; before any report it is
    // 0, which gives a scale of 1.
    NativeBridge::GameAdsScaleSet(bannerSqueeze(admobBannerHeight, CurscreenSize.height), 1);
    return;
  }
  hideHostBanner("hideBannerAd");
  unsqueezeNow();
  startAdmobDisableCheck();
}

void AdNetwork::AdmobadViewWillPresentScreen(const std::string& name) {
  if (name == "interstitial") {
    NativeBridge::SoundOff();
  } else if (name == "Benner") {
    // Counting from 0, clicks one and two return here; the third resets the count and starts the
    // disable period.
    if (++TapBannerAds < kBannerClicksToDisable) return;
    TapBannerAds = 0;
    NativeBridge::startSpinTimer(kAdDisableHours);
    isAdmobEnable = false;
    NativeBridge::SetUserDefaultBool("isAdmobEnable", false);
    hideHostBanner("hideBannerAd");
    unsqueezeNow();
  }
}

void AdNetwork::AdmobadViewDidDismissScreen(const std::string& name) {
  if (name == "Benner" && !isAdmobEnable) startAdmobDisableCheck();
}

void AdNetwork::FullAdComplateTapCloseBtn() {
  NativeBridge::SoundOn();
  // Stored in whole seconds, the same unit LoadingScreen uses when it subtracts AdCounter from the
  // current time.
  NativeBridge::SetUserDefaultInt("AdCounter",
                                  static_cast<int>(NativeBridge::getCurrentTime() / 1000));
}

void AdNetwork::bannerAdScaleGet(int kind, float height) {
  const float h = usableBannerHeight(height, CurscreenSize.height);
  if (kind == 1) {
    admobBannerHeight = h;
    return;
  }
  NativeBridge::GameAdsScaleSet(bannerSqueeze(h, CurscreenSize.height), 2);
}

void AdNetwork::bannerAdScaleFaild() {
  // At a scale of exactly 1 there is no squeeze to undo, so neither the setting nor the screen is
  // touched.
  if (NativeBridge::GetUserDefaultFloat("AdScale") == 1.f) return;
  NativeBridge::SetUserDefaultFloat("AdScale", 1.f);
  NativeBridge::resetGameAdsScale();
}

void AdNetwork::IsAdmobDisableChack(float /*dt*/) {
  if (!adDisablePeriodOver()) return;
  ticker_->unschedule(kCheckKey);
  endAdDisablePeriod();
  hideHostBanner("hideBannerAppLovin");
  unsqueezeNow();
}

void AdNetwork::startAdmobDisableCheck() {
  // A banner arriving and a banner page closing can both ask for the check in one period; the
  // later request leaves the running schedule alone.
  if (ticker_->isScheduled(kCheckKey)) return;
  ticker_->schedule([this](float dt) { IsAdmobDisableChack(dt); }, kCheckKey);
}

bool AdNetwork::isAdmobDisableCheckRunning() const {
  return ticker_->isScheduled(kCheckKey);
}

/*
 * Binds the host's named callbacks to the game's ad, sound, settings and cross-promotion code.
 * Handlers come in two shapes: onVoid wraps one that yields nothing and answers the host with an
 * empty string, while onText wraps one that returns text and ignores its arguments. Where a
 * handler needs an ad name or a banner kind, adName and bannerKind turn the text into an optional
 * first, and an empty one ends the call before AdNetwork is touched.
 */
#include "launch/host_callbacks.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/host_strings.h"
#include "app/native_bridge.h"
#include "app/settings.h"
#include "engine/host_bridge.h"

namespace {

using Args = std::vector<std::string>;

// The ad name for the first argument's type code, or nothing for an unknown or missing code.
std::optional<std::string> adName(const Args& args) {
  if (args.empty()) return std::nullopt;
  const auto code = hoststr::parseHostFloat(args[0]);
  if (!code) return std::nullopt;
  return hoststr::adNameForTypeCode(*code);
}

// The host passes the banner kind as an int; "1" and "1.0" are both read as 1.
std::optional<int> bannerKind(const std::string& text) {
  const auto v = hoststr::parseHostFloat(text);
  // These tests come before the cast because converting a NaN, infinite or out-of-range float to
  // int is undefined. "2.5" is refused since it truncates to 2, "2000000" since it exceeds 1e6;
  // "-3" passes.
  if (!v || !std::isfinite(*v) || *v != std::trunc(*v) || std::fabs(*v) > 1e6f) {
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

// Callbacks that answer nothing.
void onVoid(const char* name, std::function<void(const Args&)> fn) {
  // The handler is moved into the stored lambda because the registration outlives this call.
  engine::hostCallbacks().on(name, [fn = std::move(fn)](const Args& args) {
    fn(args);
    return std::string();
  });
}

// The function runs at each request, not at registration, so the host gets the settings and
// globals as they stand at that moment.
void onText(const char* name, std::function<std::string()> fn) {
  engine::hostCallbacks().on(name, [fn = std::move(fn)](const Args&) { return fn(); });
}

}  // namespace

void registerHostCallbacks() {
  onVoid("bannerAdScaleGet", [](const Args& args) {
    // The kind and the height must both be present; further arguments are ignored. An unreadable
    // kind drops the call, whereas an unreadable height still goes through as 0.
    if (args.size() < 2) return;
    const auto kind = bannerKind(args[0]);
    if (!kind) return;
    // An unreadable height counts as no banner, like a NaN or negative one.
    const float height = hoststr::parseHostFloat(args[1]).value_or(0.f);
    AdNetwork::getInstance()->bannerAdScaleGet(*kind, height);
  });
  onVoid("admobAdReceive", [](const Args& args) {
    if (auto name = adName(args)) AdNetwork::getInstance()->AdmobAdReceiveAd(*name);
  });
  onVoid("adViewWillPresentScreen", [](const Args& args) {
    if (auto name = adName(args)) AdNetwork::getInstance()->AdmobadViewWillPresentScreen(*name);
  });
  onVoid("adViewDidDismissScreen", [](const Args& args) {
    if (auto name = adName(args)) AdNetwork::getInstance()->AdmobadViewDidDismissScreen(*name);
  });
  onVoid("bannerAdScaleFaild", [](const Args&) { AdNetwork::getInstance()->bannerAdScaleFaild(); });
  onVoid("fulladCloseAnroid",
         [](const Args&) { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); });
  onVoid("openadCloseAnroid", [](const Args&) {});
  // The finished video is signalled only through this stored flag, which the launch sets back to
  // false; no screen is called from here.
  onVoid("rewardAdShowDone",
         [](const Args&) { NativeBridge::SetUserDefaultBool("IsVideoComplated", true); });
  onVoid("rewardAdShowFailed", [](const Args&) {});
  onVoid("soundOn", [](const Args&) { NativeBridge::SoundOn(); });
  onVoid("soundOff", [](const Args&) { NativeBridge::SoundOff(); });
  onText("applovinIdSet", [] { return gameSettings().applovinSdkKey; });
  onText("ironSourceIdSet", [] { return gameSettings().ironSourceAppKey; });
  onText("firebaseid", [] { return FireBaseIdString; });
  onText("firebasename", [] { return FireBaseNameString; });
  onText("firebasetype", [] { return FireBaseTypeString; });
  onVoid("CrosslynOnRewardADLoaded", [](const Args&) { Crosslyn::onRewardAdLoaded(); });
  onVoid("CrosslynOnRewardAdFailedToLoad",
         [](const Args&) { Crosslyn::onRewardAdFailedToLoad(); });
  onVoid("CrosslynOnUserEarnedReward", [](const Args&) { Crosslyn::onUserEarnedReward(); });
}

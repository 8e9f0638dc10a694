/*
 * Forwards ad requests to the bridge class by method name and JNI signature, and turns its string
 * answers into bools and a height. One process-wide listener pointer receives the reward
 * callbacks; it is not owned here, and a listener's destructor clears it. Icon ads are placed by
 * converting design units, where y grows upwards, to device pixels, where y grows downwards.
 */
#include "ads/crosslyn.h"

#include <cmath>
#include <string>

#include "app/game_globals.h"
#include "app/host_classes.h"
#include "app/host_strings.h"
#include "engine/host_bridge.h"

int Crosslyn::rectangleBannerPostion = 0;

namespace {

CrosslynRewardListener* gListener = nullptr;

constexpr const char* kVoid = "()V";
constexpr const char* kString = "()Ljava/lang/String;";

void callBridge(const char* method) { engine::hostCallVoid(kCrosslynBridgeClass, method, kVoid); }

std::string askBridge(const char* method) {
  return engine::hostCallString(kCrosslynBridgeClass, method, kString);
}

// Truncation toward zero without undefined behaviour for values beyond int.
int toPixel(float v) {
  if (!std::isfinite(v)) return 0;
  // 2147483520 is the largest float below 2^31. The next float up is 2^31 itself, which a 32-bit
  // int cannot hold.
  if (v >= 2147483520.f) return 2147483520;
  if (v <= -2147483520.f) return -2147483520;
  return static_cast<int>(v);
}

bool usable(float v) { return std::isfinite(v) && v > 0.f; }

}  // namespace

CrosslynRewardListener::~CrosslynRewardListener() {
  // The comparison matters when screens overlap: a screen destroyed after its successor has
  // registered must not clear the successor's registration.
  if (gListener == this) gListener = nullptr;
}

IconAdPixels iconAdPixelRect(float x, float y, float w, float h, engine::Size frame,
                             engine::Size visible) {
  if (!usable(visible.width) || !usable(visible.height) || !usable(frame.width) ||
      !usable(frame.height)) {
    return {};
  }
  const float kx = frame.width / visible.width;
  const float ky = frame.height / visible.height;
  IconAdPixels px;
  // Offsets are measured from the centre of both areas. With a frame 1080 wide over 540 visible,
  // kx is 2, and x = 100 with w = 50 gives 540 + (75 - 270) * 2 = 150.
  px.left = toPixel(frame.width / 2 + (x - w / 2 - visible.width / 2) * kx);
  // y + h / 2 is the upper edge in design units, and the subtraction flips the axis. With 1920
  // over 960, y = 900 and h = 40 give 960 - (920 - 480) * 2 = 80 pixels from the top.
  px.top = toPixel(frame.height / 2 - (y + h / 2 - visible.height / 2) * ky);
  px.width = toPixel(w * kx);
  px.height = toPixel(h * ky);
  return px;
}

bool Crosslyn::isInterstitalADLoaded() {
  return hoststr::isYesAnswer(askBridge("isLoadinterstitialAd"));
}

bool Crosslyn::isIconADLoaded() { return hoststr::isYesAnswer(askBridge("isIconLoaded")); }

int Crosslyn::getBannerHeight() { return hoststr::parseBannerHeight(askBridge("bannerHeight")); }

void Crosslyn::showInterstitialAds() { callBridge("interstitialAd"); }
void Crosslyn::ShowOverlayAD() { callBridge("ShowAlertAD"); }
void Crosslyn::showBannerAdsTop() { callBridge("bannerAdTop"); }
void Crosslyn::hideBannerAds() { callBridge("hideBanner"); }

void Crosslyn::showRectangleBanner(int position) {
  engine::hostCallVoid(kCrosslynBridgeClass, "showRectangleBanner", "(I)V", {position});
}

void Crosslyn::hideRectangleBanner() { callBridge("rectangleBannerHide"); }

void Crosslyn::showIconAd(float x, float y, float w, float h) {
  const IconAdPixels px = iconAdPixelRect(x, y, w, h, CurscreenSize, ViewResolutionSize);
  engine::hostCallVoid(kCrosslynBridgeClass, "showIconAd", "(IIII)V",
                       {px.left, px.top, px.width, px.height});
}

// Hiding goes through the same bridge method as showing: a request whose width and height both
// come out as 0.
void Crosslyn::hideIconAd() { showIconAd(0.f, 0.f, 0.f, 0.f); }

void Crosslyn::showMoreApps() { callBridge("moreApps"); }
void Crosslyn::showRewardAds() { callBridge("RewardVideoAD"); }

void Crosslyn::setCrosslynRewardListener(CrosslynRewardListener* listener) {
  gListener = listener;
}

void Crosslyn::removeCrosslynRewardListener() { gListener = nullptr; }

CrosslynRewardListener* Crosslyn::rewardListener() { return gListener; }

void Crosslyn::onRewardAdLoaded() {
  // Set whether or not a listener is registered, so the flag also records a load that no screen is
  // waiting for.
  LockManage = true;
  if (gListener) gListener->onRewardAdLoaded();
}

void Crosslyn::onRewardAdFailedToLoad() {
  if (gListener) gListener->onRewardAdFailedToLoad();
}

void Crosslyn::onUserEarnedReward() {
  if (gListener) gListener->onUserEarnedReward();
}

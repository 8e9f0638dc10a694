// The glue to the cross-promotion SDK's bridge class: banners, interstitials, the overlay ad,
// the rectangle banner, the icon ad, the more-apps page and rewarded videos, plus the one
// registered reward listener its callbacks go to. All calls follow the host-call rules: a
// missing bridge method is skipped and a query answers false or 0.
#pragma once

#include "ads/crosslyn_reward_listener.h"
#include "engine/geometry.h"

// A rectangle on the device screen in pixels, measured from the top-left corner.
struct IconAdPixels {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const IconAdPixels&) const = default;
};

// Converts a rectangle centred at (x, y) with size w x h in design units to device pixels the
// way the engine maps a node's box to the screen. `frame` is the device screen in pixels and
// `visible` the visible design size; each value is truncated toward zero (and kept in int
// range). An unusable visible size gives all zeros.
[[nodiscard]] IconAdPixels iconAdPixelRect(float x, float y, float w, float h,
                                           engine::Size frame, engine::Size visible);

class Crosslyn {
 public:
  [[nodiscard]] static bool isInterstitalADLoaded();
  [[nodiscard]] static bool isIconADLoaded();
  // The SDK banner's height in pixels; 0 for an answer that is not a plain non-negative number.
  [[nodiscard]] static int getBannerHeight();
  static void showInterstitialAds();
  static void ShowOverlayAD();
  static void showBannerAdsTop();
  static void hideBannerAds();
  static void showRectangleBanner(int position);
  static void hideRectangleBanner();
  // Centre and size in design units; converted with CurscreenSize and ViewResolutionSize.
  static void showIconAd(float x, float y, float w, float h);
  static void hideIconAd();
  static void showMoreApps();
  static void showRewardAds();

  // Registering replaces the previous listener; nullptr clears.
  static void setCrosslynRewardListener(CrosslynRewardListener* listener);
  static void removeCrosslynRewardListener();
  [[nodiscard]] static CrosslynRewardListener* rewardListener();

  // The SDK's rewarded-video callbacks.
  static void onRewardAdLoaded();
  static void onRewardAdFailedToLoad();
  static void onUserEarnedReward();

  // Position code of the rectangle banner (the exit pop-up passes 1).
  static int rectangleBannerPostion;
};

// The desktop stand-in for the phone's host activity and the ad SDKs behind it. It answers
// every static method the game calls, keeps what a phone would show (banners, the icon ad,
// the rectangle banner, full-screen ads, the quit dialog, the rating pop-up), and calls back
// into the game through engine::hostCallbacks().post, so callbacks arrive on the game thread
// at the next frame. Its time is game time: advanceFrame() once per frame.
//
// Callback orders, as a phone delivers them:
// - interstitial or overlay ad: shown -> adViewWillPresentScreen(2); closed ->
//   adViewDidDismissScreen(2), fulladCloseAnroid
// - app-open ad: shown -> soundOff; closed -> openadCloseAnroid, soundOn
// - rewarded video: none loaded -> CrosslynOnRewardAdFailedToLoad; shown -> soundOff; watched
//   to the end -> CrosslynOnUserEarnedReward, rewardAdShowDone; closed (watched or skipped) ->
//   soundOn; a new video loads later -> CrosslynOnRewardADLoaded
// - sponsor video: shown -> soundOff; closed -> soundOn
// - first network's banner loaded -> bannerAdScaleGet(1, height px), admobAdReceive(1);
//   clicked -> adViewWillPresentScreen(1), adViewDidDismissScreen(1)
// - second network's banner shown (after hideBannerAd) -> bannerAdScaleGet(2, height px)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/host_bridge.h"

namespace desktop {

// Delays in frames of 1/60 s.
struct HostTimings {
  int interstitialLoad = 120;  // after launch, and after each one shown
  int rewardedLoad = 180;      // the rewarded-video-loaded callback, a few seconds after launch
  int iconLoad = 60;
  int bannerLoad = 240;        // the first network's banner
  int rewardedVideo = 300;     // length of a rewarded video
  int sponsorVideo = 300;
};

enum class HostOverlay {
  None, QuitDialog, Interstitial, OverlayAd, AppOpen, RewardedVideo, MoreApps, SponsorVideo,
  RatingPopup
};

struct HostButton {
  std::string id;     // "yes", "no", "close", "skip", "rate", "later"
  std::string label;
  engine::Rect rect;  // device pixels, origin top-left, y down
};

// Something the host shows over the game, in device pixels (origin top-left, y down).
struct HostPanel {
  engine::Rect rect;
  std::uint32_t argb = 0xFF000000u;
  std::string title;
  std::string text;
  std::vector<HostButton> buttons;
  // One of the banners along the top of the phone's screen (the window shows those in a band
  // of its own above the game's picture).
  bool topBanner = false;
};

class DesktopHost : public engine::HostBridge {
 public:
  // `devicePx` is the phone's screen in pixels (the launch window size).
  explicit DesktopHost(engine::Size devicePx, bool network = true, HostTimings timings = {});

  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<engine::HostArg>& args) override;

  // One game frame: ads load, videos play, banners report.
  void advanceFrame();
  // A tap at a device pixel; true when the host's own interface took it (a modal overlay
  // takes every tap).
  bool tap(engine::Vec2 devicePx);
  // The back key; true when it closed an overlay (the game does not see it then).
  bool backKey();
  // Presses a button of the open overlay by id; false when there is no such button.
  bool press(const std::string& buttonId);

  void setNetwork(bool on) { network_ = on; }
  [[nodiscard]] bool network() const { return network_; }
  [[nodiscard]] bool quitRequested() const { return quit_; }
  [[nodiscard]] HostOverlay overlay() const { return overlay_; }
  [[nodiscard]] bool rewardedLoaded() const { return rewardedLoaded_; }
  [[nodiscard]] bool interstitialLoaded() const { return interstitialLoaded_; }
  // What to draw: banners, the icon ad and the rectangle banner, then the open overlay on top.
  [[nodiscard]] std::vector<HostPanel> panels() const;
  // Every row of top banners panels() can show, for drawing their captions ahead of need.
  [[nodiscard]] std::vector<std::vector<HostPanel>> topBannerRows() const;
  // The height of one banner in device pixels.
  [[nodiscard]] int bannerHeightPx() const;
  // The SDK keys the game answered, for the SDKs only; never logged.
  [[nodiscard]] bool sdkKeysReceived() const { return keysAsked_ && !applovinKey_.empty(); }

 private:
  enum class TopBanner { FirstNetwork, SecondNetwork, CrossPromotion };
  [[nodiscard]] HostPanel topBanner(TopBanner kind, float top) const;
  void post(const std::string& name, std::vector<std::string> args = {});
  void openOverlay(HostOverlay o);
  void closeOverlay(bool byBackKey);
  [[nodiscard]] float dp() const { return device_.width / 360.f; }
  [[nodiscard]] engine::Rect cardRect() const;
  [[nodiscard]] std::vector<HostButton> overlayButtons() const;

  engine::Size device_;
  bool network_;
  HostTimings t_;
  std::uint64_t frame_ = 0;

  bool quit_ = false;
  HostOverlay overlay_ = HostOverlay::None;
  int overlayFrames_ = 0;  // frames left of a playing video
  bool rewardEarned_ = false;

  bool interstitialLoaded_ = false;
  std::uint64_t interstitialAt_;
  bool rewardedLoaded_ = false;
  std::uint64_t rewardedAt_;
  bool iconLoaded_ = false;

  bool admobShown_ = false;
  bool admobHeld_ = false;  // taken away by the game until it re-enables it
  std::uint64_t admobAt_;
  bool applovinShown_ = false;
  bool crosslynBanner_ = false;
  bool rectBanner_ = false;
  int rectPosition_ = 0;
  std::optional<engine::Rect> iconRect_;

  bool keysAsked_ = false;
  std::string applovinKey_;
  std::string ironSourceKey_;
};

[[nodiscard]] const char* overlayName(HostOverlay o);

}  // namespace desktop

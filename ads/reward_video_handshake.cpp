/*
 * Links a watched video to its reward through a stored flag instead of a direct call. The earned
 * callback only sets the flag, and a poll scheduled on the screen reads it and pays. The schedule
 * entry itself records that a request is open, so no separate state is kept.
 */
#include "ads/reward_video_handshake.h"

#include "ads/crosslyn.h"
#include "app/native_bridge.h"
#include "engine/node.h"

RewardVideoScreen::RewardVideoScreen(engine::Node& screen, bool needsNetwork)
    : screen_(screen), needsNetwork_(needsNetwork) {}

void RewardVideoScreen::callRewardVideo() {
  if (needsNetwork_ && !NativeBridge::isInternetConnected()) return;
  // Cleared before the video is requested, so that a true left by an earlier video cannot pay for
  // this one.
  NativeBridge::SetUserDefaultBool("IsVideoComplated", false);
  Crosslyn::setCrosslynRewardListener(this);
  Crosslyn::showRewardAds();
  screen_.schedule([this](float) { CheckVideoComplete(); }, kPollKey, kPollInterval);
}

void RewardVideoScreen::CheckVideoComplete() {
  // Only a request of this screen is paid, and only once.
  if (!isPollingForReward()) return;
  if (needsNetwork_ && !NativeBridge::isInternetConnected()) return;
  if (!NativeBridge::GetUserDefaultBool("IsVideoComplated")) return;
  // Stopped before paying, so that a check made from within HideItemParent() finds no open
  // request.
  screen_.unschedule(kPollKey);
  HideItemParent();
}

void RewardVideoScreen::onRewardAdLoaded() {}

void RewardVideoScreen::onRewardAdFailedToLoad() {}

void RewardVideoScreen::onUserEarnedReward() {
  NativeBridge::SetUserDefaultBool("IsVideoComplated", true);
  Crosslyn::removeCrosslynRewardListener();
}

bool RewardVideoScreen::isPollingForReward() const { return screen_.isScheduled(kPollKey); }

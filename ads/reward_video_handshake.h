// The rewarded-video handshake, shared by every screen that pays for a video (play screen,
// results screen, level screen). A screen derives from RewardVideoScreen beside its screen
// base, passes itself as the node its poll runs on, and implements HideItemParent() to pay:
//
//   class PlayArea : public Screen<PlayArea>, public RewardVideoScreen {
//    public:
//     PlayArea() : RewardVideoScreen(static_cast<engine::Node&>(*this)) {}
//     void HideItemParent() override;  // pays
//   };
//
// callRewardVideo() clears "IsVideoComplated", registers the screen as the cross-promotion
// reward listener, asks for a video and polls the flag every 0.5 s on the screen's own
// schedule. The reward sets the flag (the SDK's earned callback here, or the host's
// rewardAdShowDone); the next poll stops polling and pays once. Leaving the screen ends the
// poll with its schedules; a video that never completes pays nothing.
#pragma once

#include "ads/crosslyn_reward_listener.h"

namespace engine {
class Node;
}

class RewardVideoScreen : public CrosslynRewardListener {
 public:
  // Seconds between polls, and the poll's schedule key on the screen.
  static constexpr float kPollInterval = 0.5f;
  static constexpr const char* kPollKey = "CheckVideoComplete";

  void callRewardVideo();
  void CheckVideoComplete();
  // Pays the reward; what it pays is the screen's own business.
  virtual void HideItemParent() = 0;

  void onRewardAdLoaded() override;
  void onRewardAdFailedToLoad() override;
  void onUserEarnedReward() override;

  [[nodiscard]] bool isPollingForReward() const;

 protected:
  // `screen` is the deriving screen itself. With `needsNetwork` (the level screen), a request
  // without a network connection does nothing, and a poll without one skips its tick.
  explicit RewardVideoScreen(engine::Node& screen, bool needsNetwork = false);
  RewardVideoScreen(const RewardVideoScreen&) = delete;
  RewardVideoScreen& operator=(const RewardVideoScreen&) = delete;

 private:
  engine::Node& screen_;
  bool needsNetwork_;
};

// What a screen that pays for a rewarded cross-promotion video implements. Slot order matters
// to the SDK glue: loaded, failed to load, earned.
#pragma once

class CrosslynRewardListener {
 public:
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;

  // A listener that goes away (its screen was left or the process state was reset) takes its
  // registration with it, so the glue never calls into a destroyed screen.
  virtual ~CrosslynRewardListener();
};

/*
 * Plays the reward video handshake from request to payment. callRewardVideo clears the saved flag
 * IsVideoComplated, registers the screen as the Crosslyn listener, asks the host for a video and
 * starts a poll. A reward callback sets the flag, and the next poll sees it and pays through
 * HideItemParent. The flag and the single listener slot are shared by all screens, so the tests
 * also cover a second screen, a screen that has been left and a relaunch. Time only moves through
 * stepFrame and stepSeconds.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ads/crosslyn.h"
#include "ads/reward_video_handshake.h"
#include "app/native_bridge.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/layer.h"
#include "tests/common/game/app_fixture.h"

namespace {

// The smallest screen that pays for a video: it counts its payments.
class PayingScreen : public engine::Scene, public RewardVideoScreen {
 public:
  // Scene is the first base and is therefore already constructed when *this is handed to
  // RewardVideoScreen. Swapping the bases would pass on a scene that does not exist yet.
  explicit PayingScreen(bool needsNetwork = false) : RewardVideoScreen(*this, needsNetwork) {}
  void HideItemParent() override { ++paid; }
  int paid = 0;
};

class RewardVideoTest : public AppTest {
 protected:
  // Returns shared ownership, so a test that keeps the pointer also keeps a screen alive after it
  // has been replaced. The frame step lets the scene change take effect first.
  std::shared_ptr<PayingScreen> show(bool needsNetwork = false) {
    auto screen = std::make_shared<PayingScreen>(needsNetwork);
    engine::Director::getInstance().replaceScene(screen);
    stepFrame();
    return screen;
  }
  // Empties the host's record, so each use answers only for the calls made since the last
  // takeCalls.
  bool askedForVideo() {
    for (const auto& c : host().takeCalls()) {
      if (c.method == "RewardVideoAD") return true;
    }
    return false;
  }
};

TEST_F(RewardVideoTest, RequestRegistersAsksAndPaysOnceAfterTheEarnedCallback) {
  launch();
  auto screen = show();
  // If the request did not clear this old flag, the first poll would pay before any video was
  // shown.
  NativeBridge::SetUserDefaultBool("IsVideoComplated", true);  // left over from earlier
  host().takeCalls();
  screen->callRewardVideo();
  EXPECT_FALSE(store().getBool("IsVideoComplated"));
  EXPECT_EQ(Crosslyn::rewardListener(), screen.get());
  EXPECT_TRUE(askedForVideo());
  EXPECT_TRUE(screen->isPollingForReward());

  // Several polls go by without a payment, so asking alone earns nothing.
  stepSeconds(3);
  EXPECT_EQ(screen->paid, 0);

  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  EXPECT_TRUE(store().getBool("IsVideoComplated"));
  EXPECT_EQ(Crosslyn::rewardListener(), nullptr);
  // Paid at the next poll, within 0.5 s, and only once.
  stepSeconds(0.5);
  EXPECT_EQ(screen->paid, 1);
  EXPECT_FALSE(screen->isPollingForReward());
  stepSeconds(2);
  // Neither more time nor a direct check may pay again for the same video.
  screen->CheckVideoComplete();
  EXPECT_EQ(screen->paid, 1);
}

TEST_F(RewardVideoTest, HostRewardCallbackPaysToo) {
  launch();
  auto screen = show();
  screen->callRewardVideo();
  // The second way to a reward: the host's own callback, which ends in the same payment at the
  // next poll.
  engine::hostCallbacks().invoke("rewardAdShowDone", {});
  stepSeconds(0.5);
  EXPECT_EQ(screen->paid, 1);
}

TEST_F(RewardVideoTest, AVideoThatNeverCompletesKeepsPollingAndPaysNothing) {
  launch();
  auto screen = show();
  screen->callRewardVideo();
  engine::hostCallbacks().invoke("CrosslynOnRewardAdFailedToLoad", {});
  engine::hostCallbacks().invoke("rewardAdShowFailed", {});
  // About twenty polls. The failure callbacks neither pay nor stop the waiting.
  stepSeconds(10);
  EXPECT_EQ(screen->paid, 0);
  EXPECT_TRUE(screen->isPollingForReward());
}

TEST_F(RewardVideoTest, ASecondScreenReplacesTheFirstAsListener) {
  launch();
  auto first = show();
  first->callRewardVideo();
  auto second = show();  // `first` is left but kept alive
  second->callRewardVideo();
  EXPECT_EQ(Crosslyn::rewardListener(), second.get());
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  stepSeconds(0.5);
  EXPECT_EQ(second->paid, 1);
  // Both screens asked and share one saved flag, so the screen that was left may not collect the
  // reward of the one now showing.
  EXPECT_EQ(first->paid, 0);
}

TEST_F(RewardVideoTest, LeavingTheScreenEndsThePollAndTheRegistration) {
  launch();
  // A weak pointer watches the screen without keeping it. The test's own strong pointer ends with
  // the inner scope, which leaves the director as the last owner until the scene is replaced.
  std::weak_ptr<PayingScreen> gone;
  {
    auto screen = show();
    screen->callRewardVideo();
    gone = screen;
  }
  auto next = std::make_shared<engine::Scene>();
  engine::Director::getInstance().replaceScene(next);
  stepFrame();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(Crosslyn::rewardListener(), nullptr);
  // A reward after leaving stays in the flag and reaches nobody.
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  // This host callback sets the flag without needing a listener.
  engine::hostCallbacks().invoke("rewardAdShowDone", {});
  stepSeconds(1);
  EXPECT_TRUE(store().getBool("IsVideoComplated"));
}

TEST_F(RewardVideoTest, RelaunchLeavesNoListenerBehind) {
  launch();
  show()->callRewardVideo();
  relaunch();  // the screen goes with the old process state
  EXPECT_EQ(Crosslyn::rewardListener(), nullptr);
  engine::hostCallbacks().invoke("CrosslynOnUserEarnedReward", {});
  engine::hostCallbacks().invoke("CrosslynOnRewardADLoaded", {});
  stepSeconds(1);
  // The launch cleared the flag, and an earned callback that finds no listener does not set it.
  EXPECT_FALSE(store().getBool("IsVideoComplated"));
}

TEST_F(RewardVideoTest, NetworkVariantNeedsAConnectionToAskAndToPay) {
  launch();
  auto screen = show(/*needsNetwork=*/true);
  host().answer("NetworkisConnected", "false");
  NativeBridge::SetUserDefaultBool("IsVideoComplated", true);
  host().takeCalls();
  screen->callRewardVideo();
  EXPECT_FALSE(askedForVideo());
  EXPECT_FALSE(screen->isPollingForReward());
  // The old flag is still set, so the connection is checked before the request clears anything.
  EXPECT_TRUE(store().getBool("IsVideoComplated"));  // nothing at all happened

  host().answer("NetworkisConnected", "true");
  screen->callRewardVideo();
  EXPECT_TRUE(askedForVideo());
  engine::hostCallbacks().invoke("rewardAdShowDone", {});
  // The connection is lost after the reward has been recorded but before a poll could pay it. The
  // payment waits in the flag and follows at the first poll once the host reports a connection
  // again.
  host().answer("NetworkisConnected", "false");
  stepSeconds(2);
  EXPECT_EQ(screen->paid, 0);  // ticks skipped without a connection
  host().answer("NetworkisConnected", "true");
  stepSeconds(0.5);
  EXPECT_EQ(screen->paid, 1);
}

}  // namespace

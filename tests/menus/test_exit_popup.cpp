// The exit pop-up over a paused game: it takes every touch while shown, no resumes the game
// where it stopped and leaves the pop-up inert, yes leaves for a new level screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/game_screen.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/services.h"
#include "tests/common/game/screen_fixture.h"

namespace {

using ::testing::ElementsAre;

// A game in progress as the play screen runs it: a one-second countdown tick, touches counted,
// and its back button's opening of the exit pop-up (engine and sounds paused, one pop-up at a
// time).
class GameInProgress : public Screen<GameInProgress> {
 public:
  static constexpr const char* kClassName = "GameInProgress";
  bool init() {
    schedule([this](float) { ++ticks; }, "TimerCounter", 1.f);
    listenForTouches();
    return true;
  }
  void openExitPopup() {
    if (open_check == 1) return;
    auto& audio = engine::services().audio();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    engine::Director::getInstance().pause();
    addChild(createOverlay("Exit_PopUp_Ad_View"), 100);
  }
  int ticks = 0;
  int touches = 0;

 private:
  void onTouchBegan(const engine::Touch&) override { ++touches; }
};

class ExitPopupTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch();
    standInFor("LevelScreen");
    game_ = std::make_shared<GameInProgress>();
    ASSERT_TRUE(game_->init());
    engine::Director::getInstance().replaceScene(game_);
    stepFrame();
  }
  std::vector<std::string> hostMethods() {
    std::vector<std::string> methods;
    for (const auto& call : host().takeCalls()) methods.push_back(call.method);
    return methods;
  }
  std::vector<std::string> audioEvents() {
    std::vector<std::string> events;
    for (const auto& e : audio().takeEvents()) events.push_back(e.what);
    return events;
  }
  // The centre of the front-most node showing the image (it must exist).
  engine::Vec2 centreOf(const std::string& image) {
    const auto nodes = visibleImages(image);
    EXPECT_FALSE(nodes.empty()) << image;
    if (nodes.empty()) return {};
    const engine::Size s = nodes.front()->getContentSize();
    return nodes.front()->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // Pop-ups whose yes button lies inside the window.
  int popupsInSight() {
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    int n = 0;
    for (engine::Node* yes : visibleImages("yes.png")) {
      const engine::Vec2 p = yes->convertToWorldSpace({});
      if (p.x >= 0 && p.x <= view.width && p.y >= 0 && p.y <= view.height) ++n;
    }
    return n;
  }
  std::shared_ptr<GameInProgress> game_;
};

TEST_F(ExitPopupTest, NoResumesTheGameWhereItStoppedAndLeavesThePopupInert) {
  stepSeconds(3.0);
  EXPECT_EQ(game_->ticks, 3);
  (void)hostMethods();
  (void)audioEvents();
  game_->openExitPopup();
  EXPECT_EQ(open_check, 1);
  EXPECT_THAT(hostMethods(), ElementsAre("showIconAd", "hideBanner", "showRectangleBanner"));
  (void)audioEvents();

  // Paused: the countdown stands, the backdrop takes every touch, a second opening is refused.
  stepSeconds(2.0);
  EXPECT_EQ(game_->ticks, 3);
  tap({320.f, 900.f});
  tap({20.f, 20.f});
  EXPECT_EQ(game_->touches, 0);
  game_->openExitPopup();
  EXPECT_EQ(popupsInSight(), 1);

  // More games leaves it open.
  ASSERT_TRUE(tapImage("exit_moregames.png"));
  EXPECT_THAT(hostMethods(), ElementsAre("moreApps"));
  EXPECT_EQ(open_check, 1);

  // No acts as the finger lands; sliding off before lifting changes nothing.
  auto& input = engine::Director::getInstance().getEventDispatcher();
  input.touchBegan(centreOf("no.png"));
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(engine::Director::getInstance().isPaused());
  EXPECT_THAT(hostMethods(), ElementsAre("bannerAdTop", "rectangleBannerHide", "showIconAd"));
  EXPECT_THAT(audioEvents(), ElementsAre("resume-all", "music-resume"));
  input.touchMoved({600.f, 1300.f});
  input.touchEnded({600.f, 1300.f});
  EXPECT_EQ(popupsInSight(), 0);

  stepSeconds(2.0);
  EXPECT_EQ(game_->ticks, 5);
  EXPECT_EQ(runningClass(), "GameInProgress");
  // The inert pop-up takes no touch any more.
  tap({320.f, 900.f});
  EXPECT_EQ(game_->touches, 1);

  // The next opening shows exactly one pop-up again.
  game_->openExitPopup();
  EXPECT_EQ(open_check, 1);
  EXPECT_EQ(popupsInSight(), 1);
  EXPECT_EQ(visibleImages("yes.png").size(), 2u);
}

TEST_F(ExitPopupTest, YesAbandonsTheGameForANewLevelScreen) {
  stepSeconds(1.0);
  game_->openExitPopup();
  (void)hostMethods();
  (void)audioEvents();
  const int rateCount = LevelRateCount;
  ASSERT_TRUE(tapImage("yes.png"));
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(engine::Director::getInstance().isPaused());
  // The pop-up's own calls come first; the new level screen's, made as it is built, follow.
  auto firstOf = [](std::vector<std::string> all, std::size_t n) {
    all.resize(std::min(n, all.size()));
    return all;
  };
  EXPECT_THAT(firstOf(hostMethods(), 4),
              ElementsAre("interstitialAd", "rectangleBannerHide", "hideBanner", "showIconAd"));
  EXPECT_THAT(firstOf(audioEvents(), 3), ElementsAre("effect-stop-all", "resume-all", "music-resume"));
  stepFrame();
  EXPECT_EQ(runningClass(), "LevelScreen");
  EXPECT_EQ(LevelRateCount, rateCount);
}

TEST_F(ExitPopupTest, OpensOnItsOwnByName) {
  openScreen("Exit_PopUp_Ad_View");
  EXPECT_EQ(screenFields()["open_check"], 1);
  EXPECT_EQ(screenFields()["dismissed"], false);
  ASSERT_TRUE(tapImage("no.png"));
  EXPECT_EQ(screenFields()["open_check"], 0);
  EXPECT_EQ(screenFields()["dismissed"], true);
}

}  // namespace

// The splash intro: its moments, the icon's picture change after landing, and the main menu
// 6.05 s after building whatever the player taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_globals.h"
#include "engine/director.h"
#include "tests/common/game/screen_fixture.h"

namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

class SplashTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch();
    standInFor("MainScreen");
    openScreen("SplashScreen");  // built, and one frame run
    (void)soundsStarted();
  }
  // Steps to `seconds` after the splash was built.
  void stepTo(double seconds) {
    const auto frames = static_cast<int>(seconds / kFrame + 0.5) - framesRun_;
    stepFrames(frames);
    framesRun_ += frames;
  }
  engine::Vec2 iconPosition() {
    const auto icons = visibleImages(screenFields()["icon"].get<std::string>());
    return icons.empty() ? engine::Vec2{} : icons.front()->getPosition();
  }
  int framesRun_ = 1;
};

TEST_F(SplashTest, MainMenuAt605SecondsAndNotBeforeWhateverIsTapped) {
  for (double t : {0.3, 1.0, 2.0, 3.5, 5.0}) {
    stepTo(t);
    tap({320.f, 600.f});
    tap({40.f, 1300.f});
  }
  stepTo(6.05 - 2 * kFrame);
  EXPECT_EQ(runningClass(), "SplashScreen");
  EXPECT_EQ(screenFields()["waitingForMenu"], true);
  stepTo(6.05 + 3 * kFrame);
  EXPECT_EQ(runningClass(), "MainScreen");
}

TEST_F(SplashTest, IntroMomentsAndTheIconPictureAfterLanding) {
  const float vx = ViewResolutionSize.width / screenSize.width;
  const float vy = ViewResolutionSize.height / screenSize.height;
  stepTo(0.5 + kFrame);
  EXPECT_THAT(soundsStarted(), ElementsAre("NewExtrySFX.mp3"));
  stepTo(1.5 + kFrame);
  EXPECT_EQ(screenFields()["sparklesStarted"], true);
  EXPECT_THAT(soundsStarted(), ElementsAre("SplashEntery_2.mp3"));
  stepTo(1.95 + kFrame);
  EXPECT_THAT(soundsStarted(), ElementsAre("SplashEntery_2.mp3"));

  // The icon rises over 0.5 s and settles over 0.3 s: landed at 2.75 s.
  stepTo(2.75 - 2 * kFrame);
  EXPECT_EQ(screenFields()["icon"], "SplashScreen_Icon_1.png");
  stepTo(2.75 + kFrame);
  EXPECT_EQ(screenFields()["icon"], "SplashScreen_Icon_2.png");
  // Landed, and the jump's first frame under way.
  const engine::Vec2 landed = iconPosition();
  EXPECT_FLOAT_EQ(landed.x, 323.f * vx);
  EXPECT_NEAR(landed.y, 638.f * vy, 8.f);
  // One jump in place.
  stepTo(3.0);
  EXPECT_GT(iconPosition().y, 638.f * vy + 10.f);
  stepTo(3.3);
  EXPECT_FLOAT_EQ(iconPosition().y, 638.f * vy);
}

}  // namespace

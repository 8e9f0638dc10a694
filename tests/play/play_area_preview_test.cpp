// Preview, submit and the back button: the single-player camera show and its down panel, the
// battle preview's guards, the hand-over of the look, and the exit pop-up over the paused game.
#include <gtest/gtest.h>

#include "tests/play/play_area_fixture.h"

namespace {

class PlayAreaPreview : public PlayAreaTest {
 protected:
  // One hidden panel is enough for false, so a false result does not prove that all four are
  // hidden. The opponent panel is not in the list; the battle test asks for it separately.
  bool panelsShown() {
    for (const char* panel : {"tabPanel", "tabSwitch", "itemPanel", "topPanel"}) {
      if (!node(panel)->isVisible()) return false;
    }
    return true;
  }
};

TEST_F(PlayAreaPreview, SinglePlayerWithNothingChosenStillPlaysTheShowAndRaisesTheDownPanel) {
  openSinglePlayer();
  // Taken before the show, because the layer's later positions are measured from it: 150 left and
  // 300 down at 0.5 s, 400 up at 2.8 s, and home at 3.1 s.
  const engine::Vec2 back = node("backLayer")->getPosition();
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.2);
  EXPECT_FALSE(panelsShown());
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(scaleOf("backLayer"), 1.7f);
  EXPECT_EQ(node("backLayer")->getPosition(), (engine::Vec2{back.x - 150, back.y - 300}));
  EXPECT_FLOAT_EQ(scaleOf("characterLayer"), 1.7f);
  stepSeconds(0.3 + 2.0);
  EXPECT_EQ(node("backLayer")->getPosition(), (engine::Vec2{back.x - 150, back.y + 400}));
  stepSeconds(0.3);
  EXPECT_EQ(node("backLayer")->getPosition(), back);
  EXPECT_FLOAT_EQ(scaleOf("backLayer"), 1.f);
  EXPECT_FLOAT_EQ(scaleOf("body"), 0.3433f);
  stepSeconds(0.35);
  EXPECT_EQ(node("downPanel")->getPosition(), (engine::Vec2{320, 5 - GY}));
  ASSERT_TRUE(tapImage("SubmitLookBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["notCompleteShown"], true) << "nothing chosen: not complete";
  EXPECT_EQ(runningClass(), "PlayArea");
  EXPECT_EQ(fields()["timeLeft"], 120) << "no countdown in single-player mode";
}

TEST_F(PlayAreaPreview, SinglePlayerSubmitsFromTheDownPanelOrGoesBackToDressing) {
  openSinglePlayer();
  wear(2, 4);
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  // The down panel is up 3.45 s after the press in the test above, so 3.6 s finds its buttons in
  // place.
  stepSeconds(3.6);
  ASSERT_TRUE(tapImage("DownBackBtn.png"));
  stepSeconds(0.2 + 0.35);
  EXPECT_TRUE(panelsShown());
  EXPECT_EQ(node("downPanel")->getPosition(), (engine::Vec2{320, 5 - 500 - GY}));
  EXPECT_FLOAT_EQ(scaleOf("body"), 0.3433f) << "the whole figure until a category is chosen";
  stepSeconds(2.0);
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(3.6);
  ASSERT_TRUE(tapImage("SubmitLookBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(runningClass(), "WinningClass");
  EXPECT_TRUE(Playsingal);
  EXPECT_EQ(DressupSetItem[2], 4);
  // Category 2 sets these two flags; the battle tests that wear category 1 check DressBool
  // instead.
  EXPECT_TRUE(TsirtBool);
  EXPECT_TRUE(Scartbool);
}

TEST_F(PlayAreaPreview, BattleWithAnIncompleteLookOpensNotCompleteWithEveryPanelLeft) {
  openBattle();
  // Category 3 alone is not a complete look; the other tests get past this guard with an item of
  // category 1 or 2.
  wear(3, 2);
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["notCompleteShown"], true);
  EXPECT_TRUE(panelsShown());
  EXPECT_TRUE(node("opponentPanel")->isVisible());
}

TEST_F(PlayAreaPreview, BattleAtFiftySecondsOrLessGoesStraightToTheResults) {
  openBattle();
  // The look is complete, so only the clock decides: above 50 s the opponent-busy pop-up would
  // open, and at exactly 50 it no longer does.
  wear(1, 5);
  wear(12, 2);
  while (fields()["timeLeft"] != 50) stepFrame();
  stepSeconds(0.1);
  clearSounds();
  ASSERT_TRUE(tapImage("Preview_Button.png"));
  stepSeconds(0.2);
  EXPECT_EQ(runningClass(), "PlayArea") << "after the press";
  stepSeconds(0.05);
  EXPECT_EQ(runningClass(), "WinningClass");
  EXPECT_EQ(DressupSetItem[1], 5);
  EXPECT_EQ(DressupSetItem[12], 2);
  EXPECT_TRUE(DressBool);
}

TEST_F(PlayAreaPreview, TheBackButtonPausesTheGameUnderTheExitPopup) {
  // The exit pop-up is made by name; a stand-in where the game has none yet.
  if (!createOverlay("Exit_PopUp_Ad_View")) {
    registerOverlay("Exit_PopUp_Ad_View", [] { return engine::Layer::create(); });
  }
  // Finds the pop-ups by their z-order of 100 alone; each comparison adds 0 or 1.
  auto exitPopups = [this] {
    int n = 0;
    for (const auto& child : runningScene()->getChildren()) n += child->getLocalZOrder() == 100;
    return n;
  };
  openBattle();
  // With open_check at 1 the button opens nothing, so it has to be cleared before the second
  // press.
  open_check = 1;
  ASSERT_TRUE(tapImage("PlayBackBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(exitPopups(), 0) << "one is open already";
  open_check = 0;
  stepSeconds(2.0);
  clearSounds();
  ASSERT_TRUE(tapImage("PlayBackBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(exitPopups(), 1);
  EXPECT_TRUE(engine::Director::getInstance().isPaused());
  // takeEvents hands over the events since its last call, so they are taken once into a list that
  // both checks search.
  std::vector<std::string> what;
  for (const auto& e : audio().takeEvents()) what.push_back(e.what);
  EXPECT_TRUE(contains(what, "pause-all"));
  EXPECT_TRUE(contains(what, "music-pause"));
  const int left = fields()["timeLeft"].get<int>();
  stepSeconds(3.0);
  EXPECT_EQ(fields()["timeLeft"], left) << "the countdown waits under the pop-up";
}

}  // namespace

// The play screen's panels as the player sees them move: the openings and their touch locks,
// a category's strip coming up and rolling back, the camera, and the tab switch.
#include <gtest/gtest.h>

#include "app/game_screen.h"
#include "tests/play/play_area_fixture.h"

namespace {

// Looks up the touch lock, tabs and strips for the tests. Tabs and categories count from 1 while a
// node's children count from 0, so the helpers subtract one and need the scroll views to stay in
// that order.
class PlayAreaPanels : public PlayAreaTest {
 protected:
  // The reference cast throws std::bad_cast when the running scene is not a GameScreen, so a test
  // that has left the play screen fails here.
  bool locked() { return dynamic_cast<GameScreen&>(*runningScene()).touchLock().isLocked(); }
  engine::ScrollView* tabView(int tab) {
    return dynamic_cast<engine::ScrollView*>(node("tabScrollFrame")->getChildren()[static_cast<std::size_t>(tab - 1)].get());
  }
  // Category 13 reads child 12. The pointer belongs to the scene and is null when the child is no
  // scroll view, and the tests use it unchecked.
  engine::ScrollView* strip(int category) {
    return dynamic_cast<engine::ScrollView*>(node("itemPanel")->getChildren()[static_cast<std::size_t>(category - 1)].get());
  }
  // Only presses the picture of the tab now shown; the tab itself changes 0.2 s later, so callers
  // step time. A failed assertion leaves this helper, not the test that called it.
  void switchTab() {
    ASSERT_TRUE(tapImage(fields()["currentTab"] == 1 ? "PlayThumb_1.png" : "PlayThumb_2.png"));
  }
};

TEST_F(PlayAreaPanels, BattleTouchesWaitThreeSecondsFromTheOpening) {
  openBattle(false);
  stepSeconds(2.9);
  EXPECT_TRUE(locked());
  // The tap helper returns true even under the lock, so only the category read afterwards tells
  // whether the game answered.
  EXPECT_TRUE(tapThumbnail(5));
  stepSeconds(0.2);
  EXPECT_EQ(fields()["currentCategory"], 0) << "a tap in the opening's lock does nothing";
  EXPECT_FALSE(locked());
  EXPECT_TRUE(tapThumbnail(5));
  EXPECT_EQ(fields()["currentCategory"], 5);
}

// Single-player mode: 1.2 s from the building, and 3 s again once the info pop-up has closed.
TEST_F(PlayAreaPanels, SinglePlayerTouchesWaitBeforeAndAfterTheInfoPopup) {
  openSinglePlayer(false);
  stepSeconds(1.15);
  EXPECT_TRUE(locked());
  stepSeconds(0.1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(fields()["infoShown"], true);
  EXPECT_EQ(fields()["startInfoPending"], true);
  stepSeconds(1.6);
  ASSERT_TRUE(tapImage("InfoCloseBtn.png"));
  stepSeconds(0.2 + 0.3 + 0.02);  // the press, then the pop-up closes
  EXPECT_EQ(fields()["infoShown"], false);
  EXPECT_EQ(fields()["startInfoPending"], false);
  // The 3 s count from the pop-up's closing, about 0.5 s after the tap: 0.52 + 2.9 = 3.42 s still
  // falls inside, and the next 0.15 s reach 3.57, past 3.5.
  stepSeconds(2.9);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(tapThumbnail(3));
  stepSeconds(0.15);
  EXPECT_EQ(fields()["currentCategory"], 0);
  EXPECT_TRUE(tapThumbnail(3));
  EXPECT_EQ(fields()["currentCategory"], 3);
  // The info pop-up opened later is only information: closing it starts nothing, and its
  // close button is there at once.
  stepSeconds(2.0);
  ASSERT_TRUE(tapImage("InfoBtn.png"));
  stepSeconds(0.2 + 0.5);
  EXPECT_FLOAT_EQ(scaleOf("info.close"), 1.f);
  stepSeconds(1.4);
  ASSERT_TRUE(tapImage("InfoCloseBtn.png"));
  // At 2.05 s touches would still be locked if this closing had started the opening's 3 s again.
  stepSeconds(2.05);
  EXPECT_FALSE(locked()) << "only the button's own 2 s";
  EXPECT_EQ(fields()["infoShown"], false);
}

TEST_F(PlayAreaPanels, TheOpeningBringsThePanelsIn) {
  openBattle(false);
  EXPECT_TRUE(contains(effects(), "Tool Entry & Exit 1.mp3"));
  stepSeconds(0.5);
  EXPECT_EQ(node("topPanel")->getPosition(), (engine::Vec2{320, 1098 + 125.33331f}));
  EXPECT_EQ(node("tabSwitch")->getPosition(), (engine::Vec2{25, 367}));
  EXPECT_TRUE(contains(effects(), "Panel Entry.mp3"));
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(scaleOf("opponentPanel"), 1.f);
  EXPECT_TRUE(node("timerPanel")->isVisible());
  stepSeconds(0.2);
  EXPECT_EQ(node("tabPanel")->getPosition(), (engine::Vec2{0, 690}));
  // Rolls up to thumbnail 1 over the next second, then answers drags.
  EXPECT_FALSE(tabView(1)->isTouchEnabled());
  stepSeconds(1.0);
  EXPECT_EQ(tabView(1)->getContentOffset(), tabView(1)->minContainerOffset());
  stepSeconds(1.0);
  EXPECT_TRUE(tabView(1)->isTouchEnabled());
}

TEST_F(PlayAreaPanels, AStripComesUpAtItsFarEndAndRollsBackToItemZeroInOneSecond) {
  openBattle();
  clearSounds();
  ASSERT_TRUE(tapThumbnail(1));
  EXPECT_EQ(fields()["currentCategory"], 1);
  EXPECT_EQ(fields()["currentItem"], -1) << "no dress chosen yet";
  // The frame's press (0.1 s), then the panel rises in 0.2 s and the strip grows in.
  stepSeconds(0.35);
  EXPECT_EQ(node("itemPanel")->getPosition(), (engine::Vec2{320, -125.33331f}));
  engine::ScrollView* s = strip(1);
  EXPECT_EQ(s->getContainer()->getChildren().size(), 25u);
  // The strip is wider than its view, so its far end is a negative offset, and the tolerance takes
  // a minus sign to be positive. With a far end of -1000 the check accepts -990 to -910.
  const float farEnd = s->minContainerOffset().x;
  EXPECT_NEAR(s->getContentOffset().x, farEnd * 0.95f, -farEnd * 0.04f) << "near the far end";
  EXPECT_FALSE(s->isTouchEnabled());
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(s->getScaleX(), 1.f);
  stepSeconds(0.9);
  EXPECT_EQ(s->getContentOffset(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(s->isTouchEnabled());
  // Strips out of use stay in the panel at scale 0, which keeps the indexes in strip() right.
  for (int c = 2; c <= kCategoryCount; ++c) EXPECT_EQ(strip(c)->getScaleX(), 0.f) << c;
  const auto sounds = effects();
  // The size is tested first, so the indexes are read only when both sounds exist; rfind with
  // position 0 is a starts-with test.
  EXPECT_TRUE(sounds.size() == 2u && sounds[0].rfind("TapSFX", 0) == 0 && sounds[1] == "Tool Entry & Exit 1.mp3");
  // Nothing of the strip is highlighted: no dress is worn.
  for (const auto& frame : s->getContainer()->getChildren())
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*frame).getFileName(), "PlayareaSubPanelIcon.png");
  // The thumbnail shows its selected look.
  EXPECT_FALSE(visibleImages("DressupPenalThumb_1_1.png").empty());
  EXPECT_FALSE(visibleImages("PenalThumbColor_2.png").empty());
}

TEST_F(PlayAreaPanels, TheCameraClosesInOnEachCategory) {
  struct Shot {
    int category;
    float zoom;
    engine::Vec2 focus;
  };
  // 10 and 11 expect the same shot, as do 12 and 1, so a tap on the neighbour must leave the
  // camera where it is. Zoom 0.3433 shows the whole figure.
  const Shot shots[] = {{6, 0.68f, {592, 528}}, {7, 0.68f, {250, 528}}, {8, 0.48f, {392, 700}},
                        {9, 0.68f, {592, 528}}, {10, 0.98f, {338, -460}}, {11, 0.98f, {338, -460}},
                        {12, 0.3433f, {392, 528}}, {1, 0.3433f, {392, 528}}};
  openBattle();
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.category);
    ASSERT_TRUE(tapThumbnail(shot.category));
    stepSeconds(0.1 + 0.3);
    EXPECT_FLOAT_EQ(node("body")->getScaleX(), shot.zoom);
    EXPECT_EQ(node("body")->getPosition(), shot.focus);
    stepSeconds(1.0);
  }
  switchTab();
  // The tab switch test finds the lock gone 3.2 s after the press; a thumbnail tapped sooner could
  // be ignored.
  stepSeconds(3.2);
  for (int c : {13, 24}) {
    ASSERT_TRUE(tapThumbnail(c));
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(node("body")->getScaleX(), 0.98f);
    EXPECT_EQ(node("body")->getPosition(), (engine::Vec2{338, -510}));
    stepSeconds(1.0);
  }
}

TEST_F(PlayAreaPanels, ReTappingTheCurrentThumbnailIsIgnoredOnBothTabs) {
  openBattle();
  for (int c : {3, 15}) {
    SCOPED_TRACE(c);
    if (c == 15) {
      switchTab();
      stepSeconds(3.2);
    }
    chooseCategory(c);
    clearSounds();
    // After the choice the thumbnail shows its selected picture, look 1, so the tap has to search
    // for that one.
    ASSERT_TRUE(tapImage(thumbnailPicture(categoryInfo(c).tab, categoryInfo(c).thumbnail, 1)));
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(locked());
    EXPECT_EQ(node("itemPanel")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fields()["currentCategory"], c);
  }
}

TEST_F(PlayAreaPanels, TheTabSwitchDropsTheStripAndBringsTheOtherTabWithinASecond) {
  openBattle();
  chooseCategory(4);
  clearSounds();
  switchTab();
  // Read before any time passes: the category is dropped by the tap itself, while currentTab
  // follows only when the press has played, 0.2 s later.
  EXPECT_EQ(fields()["currentCategory"], 0);
  EXPECT_TRUE(locked());
  const auto sounds = effects();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("TapSFX", 0), 0u);
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(scaleOf("tabImage1"), 0.9f);
  EXPECT_FLOAT_EQ(scaleOf("tabTitle1"), 0.9f);
  stepSeconds(0.1);
  EXPECT_EQ(fields()["currentTab"], 2);
  EXPECT_FALSE(node("tabImage1")->isVisible());
  EXPECT_TRUE(node("tabImage2")->isVisible());
  EXPECT_TRUE(node("tabTitle2")->isVisible());
  EXPECT_EQ(scaleOf("tabImage1"), 0.f);
  stepSeconds(0.1);
  EXPECT_EQ(node("itemPanel")->getPosition(), (engine::Vec2{320, -125.33331f - 800}));
  // The left tab goes back to the normal look.
  EXPECT_TRUE(visibleImages("DressupPenalThumb_4_1.png").empty());
  // 0.7 s after the tap the panel is 1000 units to the left, and the two views have traded scales
  // 1 and 0 before it returns.
  stepSeconds(0.4);
  EXPECT_EQ(node("tabPanel")->getPosition(), (engine::Vec2{-1000, 690}));
  EXPECT_EQ(tabView(2)->getScaleX(), 1.f);
  EXPECT_EQ(tabView(1)->getScaleX(), 0.f);
  // The new view starts at offset 0, the end away from thumbnail 1, and has rolled to its minimum
  // offset by 2.2 s; drags stay off while it rolls.
  EXPECT_EQ(tabView(2)->getContentOffset(), (engine::Vec2{0, 0}));
  stepSeconds(0.5);
  EXPECT_EQ(node("tabPanel")->getPosition(), (engine::Vec2{0, 690}));
  stepSeconds(0.5);
  EXPECT_FALSE(tabView(2)->isTouchEnabled());
  stepSeconds(0.5);
  EXPECT_EQ(tabView(2)->getContentOffset(), tabView(2)->minContainerOffset());
  EXPECT_TRUE(tabView(2)->isTouchEnabled());
  stepSeconds(1.0);
  EXPECT_FALSE(locked());
  // And back again.
  switchTab();
  stepSeconds(0.2);
  EXPECT_EQ(fields()["currentTab"], 1);
  EXPECT_TRUE(node("tabImage1")->isVisible());
  EXPECT_FALSE(node("tabImage2")->isVisible());
}

// A touch counts as a tap only when it ends less than 10 units from where it began.
TEST_F(PlayAreaPanels, DragsOnlyScroll) {
  const struct {
    float moved;
    bool chosen;
  } cases[] = {{9.9f, true}, {10.f, false}, {40.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    // A fresh screen for each distance, because the first case leaves category 2 chosen and would
    // spoil the answer of the next.
    openBattle();
    auto shown = visibleImages(thumbnailPicture(OutfitTab::DressUp, 2, 2));
    ASSERT_FALSE(shown.empty());
    const engine::Size s = shown.front()->getContentSize();
    const engine::Vec2 at = shown.front()->convertToWorldSpace({s.width / 2, s.height / 2});
    auto& input = engine::Director::getInstance().getEventDispatcher();
    input.touchBegan(at);
    input.touchMoved({at.x, at.y + c.moved});
    input.touchEnded({at.x, at.y + c.moved});
    EXPECT_EQ(fields()["currentCategory"] == 2, c.chosen);
  }
}

}  // namespace

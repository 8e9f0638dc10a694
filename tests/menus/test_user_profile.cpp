// The profile as the player meets it: the rank derived from battles won and written back, the
// avatar grid and choice, the name box and its 10-character limit, leaving by the back button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "tests/common/game/screen_fixture.h"

namespace {

class UserProfileTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch();
  }
  // Writes the keys and relaunches, so the globals load them as on a later run.
  void relaunchWith(int battlesWon, int rank, int badge) {
    store().setInt("countBattleWin", battlesWon);
    store().setInt("CurrentLevel", rank);
    store().setInt("AvatarTagSelected", badge);
    store().flush();
    relaunch();
  }
  void openProfile() {
    openScreen("UserProfile");
    (void)soundsStarted();
  }
  // Past the 1.0 s lock of a freshly built profile.
  void openProfileAndWait() {
    openProfile();
    stepSeconds(1.1);
  }
  // The big avatar and the twelve in the pop-up, by picture.
  int avatarsShowing(int picture) {
    return static_cast<int>(visibleImages("GameAvatar_" + std::to_string(picture) + ".png").size());
  }
  // With that name stored, opens the profile and the keyboard the way the player does: the
  // name field.
  engine::EditBox* openKeyboardOn(const std::string& storedName) {
    store().setString("USERNAME", storedName);
    relaunch();
    openProfileAndWait();
    EXPECT_TRUE(tapImage("Inbox_Text.png"));
    stepSeconds(0.7);  // the field's press: 0.3 s down, 0.3 s back
    return engine::EditBox::focused();
  }
};

TEST_F(UserProfileTest, RankFollowsBattlesWonAndIsWrittenBack) {
  struct Case {
    int won;
    int rankBefore, badgeBefore;  // stored
    std::string label;
    std::string badge;
    int rankAfter, badgeAfter;  // stored
  };
  const std::vector<Case> cases = {
      // No win: the loaded rank; the badge clamped for the picture only.
      {0, 0, 1, "0", "Profile_Tag_1.png", 0, 1},
      {0, 4, 0, "4", "Profile_Tag_1.png", 4, 0},
      {0, 4, 15, "4", "Profile_Tag_13.png", 4, 15},
      // One win saves badge 0 and shows badge 1.
      {1, 3, 3, "0", "Profile_Tag_1.png", 0, 0},
      {2, 0, 1, "1", "Profile_Tag_1.png", 1, 1},
      {7, 0, 1, "3", "Profile_Tag_3.png", 3, 3},
      {14, 2, 2, "7", "Profile_Tag_7.png", 7, 7},
      // 15 to 17: the stored rank and badge, read afresh and not clamped, nothing written.
      {15, 7, 7, "7", "Profile_Tag_7.png", 7, 7},
      {16, 0, 1, "0", "Profile_Tag_1.png", 0, 1},
      {17, 0, 0, "0", "Profile_Tag_0.png", 0, 0},
      // 18 to 21 store 8 even over a higher rank; 22 stores 9.
      {20, 11, 11, "8", "Profile_Tag_8.png", 8, 8},
      {22, 8, 8, "9", "Profile_Tag_9.png", 9, 9},
      // From 23: the stored rank, the badge capped at 13 for the picture, nothing written.
      {23, 9, 9, "9", "Profile_Tag_9.png", 9, 9},
      {40, 10, 12, "10", "Profile_Tag_12.png", 10, 12},
      {40, 10, 14, "10", "Profile_Tag_13.png", 10, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("won " + std::to_string(c.won) + ", stored rank " +
                 std::to_string(c.rankBefore) + " badge " + std::to_string(c.badgeBefore));
    relaunchWith(c.won, c.rankBefore, c.badgeBefore);
    openProfile();
    EXPECT_EQ(screenFields()["rank"], c.label);
    EXPECT_EQ(screenFields()["badge"], c.badge);
    EXPECT_EQ(visibleImages(c.badge).size(), 1u);
    EXPECT_EQ(store().getInt("CurrentLevel"), c.rankAfter);
    EXPECT_EQ(store().getInt("AvatarTagSelected"), c.badgeAfter);
    EXPECT_EQ(CurrentLevel, c.rankAfter);
  }
}

TEST_F(UserProfileTest, RecordShowsBothModesWithTheAverageRoundedDown) {
  for (const auto& [key, value] :
       std::vector<std::pair<const char*, int>>{{"SingalPlayerGamePlay", 3},
                                                {"AverageScoreCount", 200},
                                                {"SingalPlayerEarnCoin", 450},
                                                {"MultiPlayerGamePlay", 9},
                                                {"MultiPlayerEarnCoin", 320},
                                                {"TotalCoin", 1234}}) {
    store().setInt(key, value);
  }
  relaunchWith(4, 0, 1);
  openProfile();
  const std::vector<std::string> texts = visibleTexts();
  for (const char* shown : {"1234", "3", "66", "450", "9", "4", "320"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
}

TEST_F(UserProfileTest, DamagedRecordAndAvatarChoiceStillBuildTheScreen) {
  store().setInt("AverageScoreCount", std::numeric_limits<int>::min());
  store().setInt("SingalPlayerGamePlay", -1);
  store().setInt("AvatarSelected", 99);
  relaunchWith(0, -3, -5);
  openProfileAndWait();
  const std::vector<std::string> texts = visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2147483648"), texts.end());
  // No avatar of the grid is marked; choosing one puts the marker back under it.
  EXPECT_TRUE(visibleImages("Avtar_Selected.png").empty());
  ASSERT_TRUE(tapImage("Avatar_Edit.png"));
  stepSeconds(2.0);
  ASSERT_TRUE(tapImage("GameAvatar_1.png"));
  EXPECT_EQ(store().getInt("AvatarSelected"), 1);
  EXPECT_EQ(visibleImages("Avtar_Selected.png").size(), 1u);
}

TEST_F(UserProfileTest, AvatarsOneToThreeAlwaysAndNOnceTheRankReachesIt) {
  for (int rank : {0, 3, 4, 7, 12, 30}) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    relaunchWith(0, rank, 1);  // no win: the stored rank stands
    openProfile();
    int unlocked = 0;
    for (int n = 1; n <= 12; ++n) {
      const bool shown = n <= 3 || n <= rank;
      // Avatar 1 is also the big avatar.
      EXPECT_EQ(avatarsShowing(n), (shown ? 1 : 0) + (n == 1 ? 1 : 0)) << "avatar " << n;
      unlocked += shown ? 1 : 0;
    }
    EXPECT_EQ(avatarsShowing(0), 12 - unlocked);
  }
}

TEST_F(UserProfileTest, ChoosingAnAvatarSavesAtOnceAndSaveOnlyCloses) {
  openProfile();
  // The first second is locked.
  stepSeconds(0.5);
  ASSERT_TRUE(tapImage("Avatar_Edit.png"));
  stepSeconds(0.6);
  EXPECT_EQ(screenFields()["avatarPopupOpen"], false);

  ASSERT_TRUE(tapImage("Avatar_Edit.png"));
  stepSeconds(0.45);  // the squash
  EXPECT_EQ(screenFields()["avatarPopupOpen"], true);
  EXPECT_THAT(soundsStarted(), ::testing::Contains("pop up Window open.mp3"));
  // Taps during the slide-in are ignored.
  stepSeconds(0.3);
  ASSERT_TRUE(tapImage("GameAvatar_3.png"));
  EXPECT_EQ(store().getInt("AvatarSelected"), 1);

  // Past the edit icon's 1.5 s lock: a locked avatar can be chosen too and shows its own picture.
  stepSeconds(1.0);
  ASSERT_TRUE(tapImage("GameAvatar_0.png", 3));  // front-most first: avatar 10
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"TapSFX11.mp3"});
  EXPECT_EQ(store().getInt("AvatarSelected"), 10);
  EXPECT_EQ(AvatarSelected, 10);
  EXPECT_EQ(avatarsShowing(10), 1);
  // No lock: a second choice at once.
  ASSERT_TRUE(tapImage("GameAvatar_2.png"));
  EXPECT_EQ(store().getInt("AvatarSelected"), 2);
  EXPECT_EQ(avatarsShowing(2), 2);
  EXPECT_EQ(avatarsShowing(10), 0);

  ASSERT_TRUE(tapImage("Avtar_SaveBtn.png"));
  stepSeconds(0.6);  // the save button's press
  EXPECT_EQ(screenFields()["avatarPopupOpen"], true);
  EXPECT_THAT(soundsStarted(), ::testing::Contains("pop up Window close.mp3"));
  stepSeconds(0.55);
  EXPECT_EQ(screenFields()["avatarPopupOpen"], false);
  EXPECT_EQ(store().getInt("AvatarSelected"), 2);

  relaunch();
  openProfile();
  EXPECT_EQ(avatarsShowing(2), 2);
}

TEST_F(UserProfileTest, NameTakesTenCharactersAndNeverHalfOfOne) {
  engine::EditBox* box = openKeyboardOn("");
  ASSERT_NE(box, nullptr);
  box->insertText("abcdefghij");
  box->insertText("k");
  EXPECT_EQ(box->getText(), "abcdefghij");

  // Typed in one go, the 10th character (three bytes) is kept whole and the rest refused.
  for (int i = 0; i < 10; ++i) box->deleteBackward();
  box->insertText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                  "\xE6\xBC\xA2\xE5\xAD\x97");
  EXPECT_EQ(engine::utf8Length(box->getText()), 10u);
  EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                            "\xC3\xA9\xE6\xBC\xA2");
  box->pressReturn();
  EXPECT_EQ(store().getString("USERNAME"), box->getText());
  EXPECT_EQ(screenFields()["editingName"], false);
}

TEST_F(UserProfileTest, ClearedNameIsStoredEmptyWhenTheKeyboardCloses) {
  engine::EditBox* box = openKeyboardOn("Mia");
  ASSERT_NE(box, nullptr);
  for (int i = 0; i < 3; ++i) box->deleteBackward();
  // A tap elsewhere closes the keyboard.
  tap({600.f, 300.f});
  EXPECT_EQ(engine::EditBox::focused(), nullptr);
  EXPECT_EQ(store().getString("USERNAME"), "");
}

TEST_F(UserProfileTest, DamagedStoredNamesShowAndKeepTheLimit) {
  const std::string tenWide =
      "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2"
      "\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97";
  struct Case {
    const char* what;
    std::string stored;
    std::string shown;  // the box's text when built
  };
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"10 multi-byte characters", tenWide, tenWide},
      {"invalid UTF-8", "ab\xFF\xFE\xC3", "ab\xFF\xFE\xC3"},
      {"100,000 characters", std::string(100000, 'x'), std::string(10, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::EditBox* box = openKeyboardOn(c.stored);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), c.shown);
    stepFrames(2);  // drawn and dumped without trouble
    EXPECT_NO_THROW((void)visibleTexts());
    box->insertText("Z");
    EXPECT_LE(engine::utf8Length(box->getText()), 10u);
    EXPECT_EQ(box->getText(), engine::utf8Prefix(c.shown + "Z", 10));
    box->pressReturn();
    EXPECT_EQ(store().getString("USERNAME"), box->getText());
  }
}

TEST_F(UserProfileTest, BackButtonUncoversTheScreenBeneathAndTheBackKeyDoesNothing) {
  auto& director = engine::Director::getInstance();
  engine::Scene* beneath = runningScene();
  director.pushScene(createScreen("UserProfile"));
  stepFrame();
  ASSERT_EQ(runningClass(), "UserProfile");
  stepSeconds(1.1);
  backKey();
  stepSeconds(1.0);
  EXPECT_EQ(runningClass(), "UserProfile");

  ASSERT_TRUE(tapImage("ProfileBackBtn.png"));
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"TapSFX4.mp3"});
  stepSeconds(0.4);  // the squash takes 0.45 s
  EXPECT_EQ(runningClass(), "UserProfile");
  stepSeconds(0.1);
  EXPECT_EQ(runningScene(), beneath);
  EXPECT_EQ(director.sceneStackDepth(), 1u);
}

}  // namespace

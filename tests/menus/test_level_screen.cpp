// The level screen as a player meets it: taps taken at once, the entrance and the idle pulse,
// starting a game from either panel, the profile on top and the refresh after it, the icon ad,
// the freed images, the top bar under a damaged player name.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/native_bridge.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "tests/menus/test_level_screen_fixture.h"

namespace {

TEST_F(LevelScreenTest, TapsAreTakenAtOnceAfterBuilding) {
  // The entrance animation arms no lock: the first frame already answers.
  struct Case {
    const char* image;
    const char* sound;
  };
  const std::vector<Case> cases = {
      {"BackBtn.png", "TapSFX2.mp3"},        {"LS_Profile.png", "TapSFX2.mp3"},
      {"LS_SettingBtn.png", "TapSFX5.mp3"},  {"Coin_PanleAddBtn.png", "TapSFX4.mp3"},
      {"LS_Level_1.png", "TapSFX13.mp3"},    {"LS_Level_2.png", "TapSFX13.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // A new screen for each case keeps the effects of one tap, such as an opened pop-up or a
    // started game, from reaching the next.
    openLevel();
    EXPECT_EQ(screenFields()["inputLocked"], false);
    ASSERT_TRUE(tapImage(c.image));
    // The whole list is compared, so a missing sound or a second one fails as well as a wrong one.
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{c.sound}));
  }
}

TEST_F(LevelScreenTest, GirlsSlideIntoTheirPanelsAndTheVersusMarkFollowsTheLine) {
  openLevel();
  struct Case {
    const char* image;
    float endX;
  };
  const std::vector<Case> girls = {{"LevelGirls_1.png", 267}, {"LevelGirls_2.png", 619},
                                   {"LevelGirls_3.png", 463}, {"LevelGirls_4.png", 230},
                                   {"LevelGirls_5.png", 597}};
  // The two waits bracket the mark's entrance: still absent at 0.75 s, in place at full width by
  // 0.75 + 0.4 = 1.15 s, when the girls must have reached their end positions too.
  stepSeconds(0.75);
  EXPECT_TRUE(visibleImages("LevelLinevs.png").empty()) << "the line grows first";
  stepSeconds(0.4);
  for (const Case& g : girls) {
    ASSERT_EQ(visibleImages(g.image).size(), 1u) << g.image;
    EXPECT_NEAR(visibleImages(g.image)[0]->getPositionX(), g.endX, 0.01f) << g.image;
  }
  ASSERT_EQ(visibleImages("LevelLinevs.png").size(), 1u);
  EXPECT_FLOAT_EQ(visibleImages("LevelLine.png")[0]->getScaleX(), 1.f);
  EXPECT_FLOAT_EQ(visibleImages("LevelLinevs.png")[0]->getScaleX(), 1.f);
  EXPECT_EQ(screenFields()["pulseCycles"], 0) << "the pulse starts a second after the mark";
}

TEST_F(LevelScreenTest, IdlePulseDrawsEachCycleFromTheSharedGenerator) {
  openLevel();
  // Nothing else draws while the screen idles, so the groups follow the seeded generator.
  engine::rng().seed(99);
  // A separate generator with the same seed predicts the draws without using up numbers from the
  // shared one. The shared one is seeded after the screen is built, so draws made while building
  // cannot shift the sequence.
  engine::Random expected;
  expected.seed(99);
  std::vector<int> groups;
  int cycles = 0;
  // The limit of 1200 frames, 20 seconds of game time, ends the loop if the pulse stalls; the size
  // check below then fails instead of the test hanging.
  for (int frame = 0; frame < 60 * 20 && groups.size() < 16; ++frame) {
    stepFrame();
    const int now = screenFields()["pulseCycles"];
    // A new pulse is recognised by the cycle counter, not by a change of group, so the same group
    // drawn twice in a row is recorded twice.
    if (now != cycles) {
      cycles = now;
      groups.push_back(screenFields()["lastPulse"]);
    }
  }
  ASSERT_EQ(groups.size(), 16u);
  std::vector<int> drawn;
  // One draw from 1 to 2 is expected per cycle. A second draw in any cycle, or one by other code,
  // would shift the sequence and break the match.
  for (std::size_t i = 0; i < groups.size(); ++i) drawn.push_back(expected.uniform(1, 2));
  EXPECT_EQ(groups, drawn);
  bool repeated = false;
  for (std::size_t i = 1; i < groups.size(); ++i) repeated |= groups[i] == groups[i - 1];
  EXPECT_TRUE(repeated) << "the same group may pulse several times in a row";
}

TEST_F(LevelScreenTest, APanelStartsItsGameOnceAndTheOtherPanelIsIgnored) {
  struct Case {
    const char* tapped;
    const char* other;
    bool single;
    const char* opens;
  };
  const std::vector<Case> cases = {
      {"LS_Level_1.png", "LS_Level_2.png", true, "PlayArea"},
      {"LS_Level_2.png", "LS_Level_1.png", false, "Battle_Connecting"},
  };
  standInFor("PlayArea");
  standInFor("Battle_Connecting");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    openLevel();
    // The mode starts as the opposite of what the panel sets, so the later checks can tell an
    // actual write from a value left over.
    Playsingal = !c.single;
    engine::Node* tapped = visibleImages(c.tapped)[0];
    engine::Node* other = visibleImages(c.other)[0];
    ASSERT_TRUE(tapImage(c.tapped));
    // Both panels are read before any frame is stepped, so the tap itself must have set these
    // opacities.
    EXPECT_EQ(tapped->getOpacity(), 254);
    EXPECT_EQ(other->getOpacity(), 254);
    stepSeconds(0.1);
    // These taps must still find their images; that they are ignored shows in the single sound
    // below.
    ASSERT_TRUE(tapImage(c.other));
    ASSERT_TRUE(tapImage(c.tapped));
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX13.mp3"}));
    stepSeconds(0.2);
    EXPECT_EQ(tapped->getColor(), (engine::Color3B{180, 180, 180})) << "tinted";
    EXPECT_TRUE(hostCallsTo("interstitialAd").empty());
    EXPECT_EQ(Playsingal, !c.single) << "the mode is set when the game starts";

    // This brings the time since the first tap to 0.1 + 0.2 + 0.35 = 0.65 s. At 0.3 s the mode and
    // the interstitial were still untouched, so the start falls between the two moments.
    stepSeconds(0.35);
    EXPECT_EQ(Playsingal, c.single);
    EXPECT_EQ(hostCallsTo("interstitialAd").size(), 1u);
    // The level screen asks for the top banner right after the interstitial (the screen it
    // opens may ask for it again).
    const auto& calls = host().calls();
    auto interstitial = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& call) { return call.method == "interstitialAd"; });
    ASSERT_NE(interstitial, calls.end());
    // The interstitial may be the last call recorded, so the next position is checked before it is
    // read.
    ASSERT_NE(interstitial + 1, calls.end());
    EXPECT_EQ((interstitial + 1)->method, "bannerAdTop");
    stepFrame();
    EXPECT_EQ(runningClass(), c.opens);
  }
}

TEST_F(LevelScreenTest, ProfileOpensOnTopAndTheBarShowsItsChoicesOnlyOnceItIsClosed) {
  standInFor("UserProfile");
  openLevel();
  const std::string before = NativeBridge::GetUserDefaultString("USERNAME");
  ASSERT_TRUE(tapImage("LS_Profile.png"));
  stepSeconds(0.35);
  ASSERT_EQ(runningClass(), "UserProfile");
  // A depth of 2 means the level screen is kept beneath the profile rather than replaced, and
  // popping returns to that same screen.
  EXPECT_EQ(engine::Director::getInstance().sceneStackDepth(), 2u);

  // What the profile screen saves.
  NativeBridge::SetUserDefaultString("USERNAME", "Renamed");
  AvatarSelected = 3;
  // A long stay on the profile shows that the refresh does not happen underneath it: one frame
  // after the pop the old name is still there, and 0.1 s later the new name and avatar appear.
  stepSeconds(2.0);
  engine::Director::getInstance().popScene();
  stepFrame();
  ASSERT_EQ(runningClass(), "LevelScreen");
  EXPECT_TRUE(showsText(before));
  EXPECT_EQ(visibleImages("GameAvatar_3.png").size(), 0u);
  stepSeconds(0.1);
  EXPECT_TRUE(showsText("Renamed"));
  EXPECT_FALSE(showsText(before));
  EXPECT_EQ(visibleImages("GameAvatar_3.png").size(), 1u);
}

TEST_F(LevelScreenTest, BackButtonLeadsToTheMainMenuAndTheBackKeyDoesNothing) {
  openLevel();
  backKey();
  EXPECT_TRUE(hostCallsTo("AlertDialougeBox").empty());
  stepSeconds(1.0);
  EXPECT_EQ(runningClass(), "LevelScreen");
  ASSERT_TRUE(tapImage("BackBtn.png"));
  // The change of screen must fall between 0.25 s and 0.25 + 0.1 = 0.35 s after the tap.
  stepSeconds(0.25);
  EXPECT_EQ(runningClass(), "LevelScreen") << "after the press animation";
  stepSeconds(0.1);
  EXPECT_EQ(runningClass(), "MainScreen");
}

TEST_F(LevelScreenTest, IconAdFrameComesIntoSightOnlyWhenAnIconAdIsLoaded) {
  struct Case {
    const char* answer;
    float y;
    bool shown;
  };
  // Without an icon ad the frame is still built but sits 10000 units higher, 10110 instead of 110,
  // so the image count is 1 in both cases and only the position tells them apart.
  for (const Case c : {Case{"YES", 110.f, true}, Case{"NO", 10110.f, false}}) {
    SCOPED_TRACE(c.answer);
    // The answer is set before the screen opens because the frame's position is already checked
    // right after opening.
    host().answer("isIconLoaded", c.answer);
    (void)host().takeCalls();
    openScreen("LevelScreen");
    ASSERT_EQ(visibleImages("I_Ad_UI.png").size(), 1u);
    EXPECT_FLOAT_EQ(visibleImages("I_Ad_UI.png")[0]->getPositionY(), c.y);
    const auto icon = hostCallsTo("showIconAd");
    ASSERT_FALSE(icon.empty());
    // The last call counts if there were several; its third argument must be a positive int
    // exactly when the ad is shown.
    EXPECT_EQ(std::get<int>(icon.back().args[2]) > 0, c.shown);
  }
}

TEST_F(LevelScreenTest, BuildingAsksTheRendererToFreeItsCachedImages) {
  // The request count is compared with its value just before opening, so requests made earlier do
  // not matter; building must add exactly one.
  const auto before = engine::services().assets().imageReleaseRequests();
  openLevel();
  EXPECT_EQ(engine::services().assets().imageReleaseRequests(), before + 1);
}

TEST_F(LevelScreenTest, ADamagedPlayerNameShowsAsStoredWithoutHarm) {
  struct Case {
    const char* what;
    std::string name;
  };
  // The two multi-byte names have ten characters but 20 and 30 bytes, so cutting by bytes would
  // show. The invalid name is given its length of 10 bytes and ends inside a three-byte character.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"ten two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"ten three-byte characters",
       "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
       "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"},
      {"invalid UTF-8", std::string("ab\xFF\xFE\xC3(cd\xE5\x90", 10)},
      {"100,000 characters", std::string(100000, 'W')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is stored before the screen is built, so the top bar meets it during construction.
    NativeBridge::SetUserDefaultString("USERNAME", c.name);
    openLevel();
    EXPECT_TRUE(showsText(c.name));
    // The screen still answers: the settings pop-up opens.
    ASSERT_TRUE(tapImage("LS_SettingBtn.png"));
    stepSeconds(0.5);
    EXPECT_TRUE(fieldIs("settingsOpen", true));
  }
}

}  // namespace

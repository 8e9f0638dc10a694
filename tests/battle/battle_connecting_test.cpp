// The matchmaking screen: the staged search at its moments, the opponent it draws, and the two
// ways out.
#include <gtest/gtest.h>

#include <set>

#include "app/file_name_format.h"
#include "battle/battle_connecting.h"
#include "battle/opponent_draw.h"
#include "engine/clipping_node.h"
#include "engine/host_bridge.h"
#include "engine/random.h"
#include "screen_scenes.h"

namespace {

// Empties the analytics, host-call and sound logs before it opens the screen, so that what a test
// reads afterwards comes from this screen alone. The moments given to at() are seconds since the
// opening and rise through a test.
class Matchmaking : public ScreenScene {
 protected:
  void openMatchmaking() {
    analyticsSince();
    host().takeCalls();
    forgetSounds();
    open("Battle_Connecting");
  }
  // Where the start and back buttons end up, in the world.
  engine::Vec2 startSpot() { return {328.f, GameLayerPositionY + 155.f}; }
  // 155 and 75 are the heights at which the search test finds the two buttons in their layer once
  // they have slid in; GameLayerPositionY turns them into world positions.
  engine::Vec2 backSpot() { return {328.f, GameLayerPositionY + 75.f}; }
};

TEST_F(Matchmaking, TheSearchRunsAtItsMoments) {
  openMatchmaking();
  EXPECT_EQ(analyticsSince(), screenAndEvent("BattleConnecting"));
  EXPECT_EQ(audio().currentMusic(), "PlayBGMusic.mp3");
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), MusicSound);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"PlayBGMusic.mp3", "Panel Exit.mp3"}));
  EXPECT_EQ(screenFields()["status"], "Connecting...");
  EXPECT_FALSE(named("versus")->isVisible());

  at(0.6);
  // soundsStarted() answers only what began since it was last called, so the track and the panel
  // sound are gone from this list. Each list therefore covers the whole span since the one before
  // it, and a sound too many in between would fail the test.
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"BonuseSFX.mp3"}));
  EXPECT_TRUE(named("versus")->isVisible());
  EXPECT_NEAR(named("player avatar")->getPositionX(), 140.f, 8.f) << "slid in, easing back";

  at(1.1);
  EXPECT_FALSE(named("opponent avatar")->isVisible());
  EXPECT_TRUE(named("reel holder")->isVisible());
  const float reelStart = screenFields()["reelOffsetY"];
  // The reel starts 2775 below its resting offset of 0. It has to be part of the way up at 3.0 s
  // and exactly at 0 by 4.05 s, when the opponent's avatar takes its place.
  EXPECT_FLOAT_EQ(reelStart, -(3000.f - 225.f));

  at(2.1);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"SpineSFX.mp3"}));
  at(3.0);
  const float midway = screenFields()["reelOffsetY"];
  EXPECT_GT(midway, reelStart);
  EXPECT_LT(midway, 0.f);

  at(4.05);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"LevelIncreaseSFX.mp3"}));
  EXPECT_EQ(screenFields()["status"], "Connected");
  const auto* status = dynamic_cast<engine::Label*>(named("status"));
  EXPECT_EQ(status->getTextColor(), (engine::Color4B{0, 255, 0, 255}));
  EXPECT_FLOAT_EQ(screenFields()["reelOffsetY"].get<float>(), 0.f);
  EXPECT_FALSE(named("reel holder")->isVisible());
  auto* opponent = dynamic_cast<engine::Sprite*>(named("opponent avatar"));
  EXPECT_TRUE(opponent->isVisible());
  // The opponent is drawn at random, so the picture is compared with the one that belongs to the
  // global and not with a fixed file.
  EXPECT_EQ(opponent->getFileName(), avatarImage(OppositeBattleAvatar));
  // Being connected does not free the screen yet: touches stay locked while the buttons are still
  // to come, and are free by 4.8 s.
  EXPECT_TRUE(screenFields()["touchLocked"]);

  at(4.8);
  EXPECT_FALSE(screenFields()["touchLocked"]);
  EXPECT_NEAR(named("start")->getPositionY(), 155.f, 1.f);
  EXPECT_NEAR(named("back")->getPositionY(), 75.f, 1.f);
  const auto methods = hostMethods();
  // Banner fitting at once and every second since: at 0, 1, 2, 3 and 4 s.
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "hideBanner"), 5);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "bannerAdTop"), 1);
}

TEST_F(Matchmaking, TheReelShowsOnlyThroughTheAvatarShapedWindow) {
  openMatchmaking();
  auto* mask = dynamic_cast<engine::ClippingNode*>(named("window mask"));
  ASSERT_NE(mask, nullptr);
  // An inverted mask draws its content everywhere except in the stencil's shape. That shape is
  // then a hole through which the reel, drawn beneath, can be seen, so both this flag and the
  // drawing order below are needed for the effect.
  EXPECT_TRUE(mask->isInverted());
  EXPECT_EQ(mask->getAlphaThreshold(), 0.f);
  EXPECT_EQ(mask->getLocalZOrder(), 2);
  auto* stencil = dynamic_cast<engine::Sprite*>(mask->getStencil());
  EXPECT_EQ(stencil->getFileName(), "GameAvatar_1.png");
  EXPECT_EQ(stencil->getPosition(), (engine::Vec2{525, 375}));
  // The reel sits under the mask, the opponent's avatar above it.
  EXPECT_LT(named("reel holder")->getLocalZOrder(), mask->getLocalZOrder());
  EXPECT_GT(named("opponent avatar")->getLocalZOrder(), mask->getLocalZOrder());
  EXPECT_EQ(sprites("GameAvatar_12.png").size(), 1u) << "the twelve pictures are on the reel";
}

TEST_F(Matchmaking, TapsDoNothingUntilTheButtonsComeAt4Point2) {
  openMatchmaking();
  // The moments fall before the reel, while it runs, just before the search ends, and just before
  // the buttons come at 4.2 s.
  for (double t : {0.3, 2.4, 4.0, 4.15}) {
    at(t);
    forgetSounds();
    // The taps go to the places where the buttons will end up, since there is no button to aim at
    // yet.
    tap(startSpot());
    tap(backSpot());
    EXPECT_EQ(count(soundsStarted(), "TapSFX4.mp3"), 0) << "at " << t << " s";
    EXPECT_FALSE(screenFields()["buttonsUsed"]) << "at " << t << " s";
  }
  // Still sliding in, but already tappable.
  at(4.3);
  ASSERT_TRUE(tapImage("BCStartBtn.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX4.mp3"}));
}

TEST_F(Matchmaking, StartThenBackLeavesByStartOnly) {
  openMatchmaking();
  at(5.0);
  forgetSounds();
  ASSERT_TRUE(tapImage("BCStartBtn.png"));
  EXPECT_EQ(named("start")->getTag(), Battle_Connecting::kUsedTag);
  EXPECT_EQ(named("back")->getTag(), Battle_Connecting::kUsedTag) << "both spent by one tap";
  // tapImage() answers true although the button is spent, so its answer tells only that the image
  // was there to tap. Whether the button reacted has to be read from the sounds.
  ASSERT_TRUE(tapImage("BCBackBtn.png"));
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"TapSFX4.mp3"}))
      << "the second tap is not pressed";
  // The tap does not change the screen at once. A quarter of a second later the button is still
  // squeezed, and by 0.6 s the next screen runs. PlayArea shows that start won, since back would
  // have led to LevelScreen.
  at(5.25);
  EXPECT_FLOAT_EQ(named("start")->getScaleX(), 0.9f) << "squeezed, and held";
  at(5.6);
  EXPECT_EQ(runningClass(), "PlayArea");
}

TEST_F(Matchmaking, BackLeavesForTheLevelScreen) {
  openMatchmaking();
  at(5.0);
  ASSERT_TRUE(tapImage("BCBackBtn.png"));
  at(5.6);
  EXPECT_EQ(runningClass(), "LevelScreen");
}

TEST_F(Matchmaking, TheBackKeyAsksTheHostsQuitDialog) {
  openMatchmaking();
  // Opening the screen makes host calls of its own, such as those for the banner; they are dropped
  // so that the back key's call must be the only one.
  host().takeCalls();
  backKey();
  const auto calls = host().takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "AlertDialougeBox");
  // In JNI notation this is a method that takes one int and returns nothing, so exactly one int
  // argument is read below.
  EXPECT_EQ(calls[0].signature, "(I)V");
  EXPECT_EQ(std::get<int>(calls[0].args[0]), 0);
}

TEST_F(Matchmaking, TheOpponentHasAnIdFromTheTableAndNeverThePlayersAvatar) {
  // Avatar and name have to be set before the screen opens: the opponent is already drawn and both
  // names are already shown when openMatchmaking() returns, with no time passed.
  AvatarSelected = 4;
  NativeBridge::SetUserDefaultString("USERNAME", "Me123456");
  openMatchmaking();
  const auto& ids = opponentIdTable();
  EXPECT_NE(std::find(ids.begin(), ids.end(), OppIdString), ids.end());
  EXPECT_EQ(text("opponent name"), OppIdString);
  EXPECT_EQ(text("player name"), "Me123456");
  auto* avatar = dynamic_cast<engine::Sprite*>(named("player avatar"));
  EXPECT_EQ(avatar->getFileName(), "GameAvatar_4.png");
  // A single draw could miss 4 by luck; the test over 300 seeds below is the one that carries this
  // rule.
  EXPECT_NE(OppositeBattleAvatar, 4);
}

TEST(OpponentDraw, AvatarNeverTheSameAndIdAlwaysFromTheTable) {
  engine::Random rng;
  std::set<int> seen;
  std::set<std::string> ids;
  for (int seed = 1; seed <= 300; ++seed) {
    // A new seed for each round lets a failing one be repeated by itself from the number in the
    // message.
    rng.seed(static_cast<std::uint64_t>(seed));
    // Runs through all twelve avatars, 25 times each: seed 1 gives 2, seed 11 gives 12 and seed 12
    // gives 1.
    const int player = 1 + seed % kAvatarCount;
    const int opponent = drawOpponentAvatar(player, rng);
    ASSERT_NE(opponent, player) << "seed " << seed;
    ASSERT_GE(opponent, 1);
    ASSERT_LE(opponent, kAvatarCount);
    seen.insert(opponent);
    ids.insert(drawOpponentId(rng));
  }
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_GT(ids.size(), 40u);
  for (const std::string& id : ids) {
    EXPECT_EQ(id.size(), 8u);
    EXPECT_NE(std::find(opponentIdTable().begin(), opponentIdTable().end(), id),
              opponentIdTable().end());
  }
  // Pinning both ends of the table notices entries added or lost there, which the membership
  // checks above would let pass.
  EXPECT_EQ(opponentIdTable().front(), "2jAyUu8b");
  EXPECT_EQ(opponentIdTable().back(), "tW2QAFvG");
}

TEST(OpponentDraw, APlayerAvatarOutsideTheTwelveKeepsTheFirstDraw) {
  for (int player : {0, 13, -1}) {
    // Two generators with the same seed give the same numbers, so b foretells the first draw made
    // from a. A player number of 0, 13 or -1 can never equal a draw from 1 to 12, so that first
    // draw must stand.
    engine::Random a, b;
    a.seed(99);
    b.seed(99);
    EXPECT_EQ(drawOpponentAvatar(player, a), b.uniform(1, kAvatarCount));
  }
}

}  // namespace

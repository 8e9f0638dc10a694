/*
 * Follows the app through its start. The first launch seeds the saved keys; every launch then
 * loads the globals from the store, resets the per-launch values, repairs an unusable ad pause and
 * ends an ad-free period that has run out. Tests prepare a case by writing to the store before
 * launch() or between launch() and relaunch(), since saved values outlive a relaunch and the
 * globals are loaded anew from them. The remaining tests cover the entry screen, the registry of
 * globals with its reset, and the sound volumes around a stay in the background.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>


#include "ads/ad_network.h"
#include "app/first_launch_seed.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/globals_registry.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "tests/common/game/app_fixture.h"

namespace {

using LaunchTest = AppTest;

TEST_F(LaunchTest, FirstLaunchSeedsEveryKeyAndLoadsTheGlobals) {
  launch();
  auto& s = store();
  EXPECT_TRUE(s.getBool("isGameLaunchFirstTime1"));
  EXPECT_TRUE(s.getBool("isMusicOn"));
  EXPECT_TRUE(s.getBool("isSoundOn"));
  EXPECT_FLOAT_EQ(s.getFloat("MusicSound"), 0.1f);
  EXPECT_FLOAT_EQ(s.getFloat("SFXSound"), 0.7f);
  EXPECT_FALSE(s.getBool("IsRivewDone"));
  EXPECT_EQ(s.getInt("TotalCoin"), 1000);
  EXPECT_TRUE(s.getBool("isAdmobEnable"));
  EXPECT_EQ(s.getInt("RowWin"), 0);

  // Loaded globals, including the two keys that are never seeded.
  EXPECT_EQ(TotalCoin, 1000);
  EXPECT_EQ(CurrentLevel, 0);
  EXPECT_EQ(AvatarSelected, 1);
  EXPECT_EQ(AvatarTagSelected, 1);
  EXPECT_FLOAT_EQ(MusicSound, 0.1f);
  EXPECT_FLOAT_EQ(SFXSound, 0.7f);
  EXPECT_TRUE(isAdmobEnable);
  EXPECT_EQ(SECOND_AFTER_AD, 60);
  const auto keys = s.all();
  // Looks through the stored keys themselves, because a getter would return a default for a
  // missing key and hide the difference.
  EXPECT_FALSE(std::any_of(keys.begin(), keys.end(), [](const engine::StoredValue& v) {
    return v.key == "CurrentLevel" || v.key == "FirstTimeRateUs";
  }));

  const std::string name = s.getString("USERNAME");
  // The length comes first, since all_of is true for an empty string. The name's text is not
  // fixed, only its 8 letters or digits.
  ASSERT_EQ(name.size(), 8u);
  EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(c); }));
}

TEST_F(LaunchTest, ItemLocksFreeTheFirstFiveOfEachCategory) {
  launch();
  int unlocked = 0;
  int locks = 0;
  for (const auto& v : store().all()) {
    // rfind with start position 0 can only match at the beginning, so this skips keys without the
    // prefix.
    if (v.key.rfind("DressupCoin_", 0) != 0) continue;
    ++locks;
    // A true value may be listed as either text, so both count as unlocked.
    if (v.text == "true" || v.text == "1") ++unlocked;
  }
  // 24 categories of 30 items make 720 keys, of which 24 * 5 = 120 are open.
  EXPECT_EQ(locks, 720);
  EXPECT_EQ(unlocked, 24 * 5);
  struct {
    int category, item;
    bool open;
  } cases[] = {{1, 1, true}, {24, 5, true}, {1, 6, false}, {24, 30, false},
               // Outside the seeded range a key was never written and reads locked.
               {25, 1, false}, {1, 31, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(NativeBridge::GetUserDefaultBool(dressupCoinKey(c.category, c.item)), c.open)
        << c.category << "_" << c.item;
  }
}

TEST_F(LaunchTest, SecondLaunchSkipsSeedingAndKeepsProgress) {
  launch();
  // The first three values are progress and must survive; the next three are per-launch values.
  // All are set away from what a launch would write, so that both keeping and resetting can be
  // seen.
  NativeBridge::SetUserDefaultString("USERNAME", "Mira");
  NativeBridge::SetUserDefaultBool(dressupCoinKey(3, 12), true);
  NativeBridge::SetUserDefaultInt("TotalCoin", 40);
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 5);
  NativeBridge::SetUserDefaultFloat("AdScale", 0.8f);
  NativeBridge::SetUserDefaultBool("IsVideoComplated", true);
  relaunch();
  EXPECT_EQ(store().getString("USERNAME"), "Mira");
  EXPECT_TRUE(store().getBool(dressupCoinKey(3, 12)));
  EXPECT_EQ(TotalCoin, 40);
  // The per-launch values are reset every time.
  EXPECT_EQ(store().getInt("GameStartNewDay"), 0);
  EXPECT_FLOAT_EQ(store().getFloat("AdScale"), 1.f);
  EXPECT_FALSE(store().getBool("IsVideoComplated"));
}

TEST_F(LaunchTest, AdCounterLiesSixtySecondsInThePast) {
  // Saved before the very first launch: seeding must leave a pause that is already there alone.
  NativeBridge::SetUserDefaultInt("SECOND_AFTER_AD", 200);
  launch();
  // The counter is in whole seconds of the clock. It is set back by 60 even though the saved pause
  // is 200.
  EXPECT_EQ(store().getInt("AdCounter"), static_cast<int>(clock().nowMillis() / 1000 - 60));
  EXPECT_EQ(SECOND_AFTER_AD, 200);
}

TEST_F(LaunchTest, StoredPauseBelowOneIsRepaired) {
  struct {
    int stored;
    int expected;
  } cases[] = {{0, 60}, {-5, 60}, {1, 1}, {90, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store().setInt("SECOND_AFTER_AD", c.stored);
    // Puts the global back to its initial value, so the outcome of a row depends only on the
    // stored number.
    SECOND_AFTER_AD = 60;
    relaunch();
    EXPECT_EQ(SECOND_AFTER_AD, c.expected);
    // The repair is written back too, so the next launch reads a valid pause. 1 is the smallest
    // value that is kept.
    EXPECT_EQ(store().getInt("SECOND_AFTER_AD"), c.expected);
  }
}

TEST_F(LaunchTest, AdDisablePeriodThatEndedWhileClosedIsClearedAtLaunch) {
  launch();
  // The argument counts hours: 0.05 * 3600 * 1000 = 180000 milliseconds, the period checked below.
  NativeBridge::startSpinTimer(0.05f);
  isAdmobEnable = false;
  // The global alone would not do, as the relaunch reads the flag from the store.
  NativeBridge::SetUserDefaultBool("isAdmobEnable", false);

  // Still running at the next launch: it stays.
  clock().advance(179999);
  relaunch();
  EXPECT_FALSE(isAdmobEnable);
  EXPECT_EQ(nextAdmobSeconds, 180000);

  // Now exactly 180000 ms have passed since the start. The end itself counts as over, and the
  // relaunch in between did not restart the period.
  clock().advance(1);
  relaunch();
  EXPECT_TRUE(isAdmobEnable);
  EXPECT_TRUE(store().getBool("isAdmobEnable"));
  // The timer values are kept as text, so clearing them writes "0".
  EXPECT_EQ(store().getString("nextAdmobSeconds"), "0");
  EXPECT_EQ(store().getString("nextAdmobTime"), "0");
  EXPECT_EQ(nextAdmobTime, 0);
}

TEST_F(LaunchTest, TheEntryLoadingScreenRunsFirstAndTheLoadingScreensOpenByName) {
  launch();
  ASSERT_NE(runningScene(), nullptr);
  EXPECT_EQ(runningScene()->className(), "Acc_LodingScreen");
  // A depth of 1 means that no other screen waits underneath the entry screen.
  EXPECT_EQ(engine::Director::getInstance().sceneStackDepth(), 1u);
  for (const char* name : {"Acc_LodingScreen", "LodingScreen_PortraitTandrel", "LoadingScreen"}) {
    auto screen = createScreen(name);
    ASSERT_NE(screen, nullptr) << name;
    EXPECT_EQ(screen->className(), name);
  }
  // An unknown name gives null and no substitute screen, so callers have to check.
  EXPECT_EQ(createScreen("NoSuchScreen"), nullptr);
}

TEST_F(LaunchTest, EveryGlobalIsRegisteredAndSettable) {
  launch();
  auto& registry = engine::globals();
  for (const char* name :
       {"isMusicOn", "MusicSound", "screenSize", "ViewResolutionSize", "GameLayerPositionY",
        "Device_Resosultion_Height", "TotalCoin", "LoseChance", "DressupSetItem", "Playsingal",
        "OppIdString", "LockManage", "SECOND_AFTER_AD", "isAdmobEnable", "nextAdmobSeconds",
        "nextAdmobTime", "TapBannerAds", "AdDisplayTime", "AdCounter", "FireBaseTypeString",
        "admobBannerHeight", "rectangleBannerPostion"}) {
    EXPECT_TRUE(registry.contains(name)) << name;
  }
  ASSERT_TRUE(registry.setFromString("TotalCoin", "77"));
  EXPECT_EQ(TotalCoin, 77);
  // This one is a member of the AdNetwork singleton, yet it is set through the registry like the
  // free globals.
  ASSERT_TRUE(registry.setFromString("admobBannerHeight", "90"));
  EXPECT_FLOAT_EQ(AdNetwork::getInstance()->admobBannerHeight, 90.f);
  EXPECT_EQ(registry.dump()["TotalCoin"], 77);

  // A reset puts every one back to its initial value, not to what the launch loaded.
  engine::resetProcessState();
  // The launch had loaded 1000 coins and a music volume of 0.1; the initial values are 0 and 0.2,
  // so the two cannot be confused.
  EXPECT_EQ(TotalCoin, 0);
  EXPECT_FLOAT_EQ(MusicSound, 0.2f);
  EXPECT_FLOAT_EQ(AdNetwork::getInstance()->admobBannerHeight, 0.f);
}

TEST_F(LaunchTest, BackgroundSilencesAndForegroundRestoresOnlySwitchedOnChannels) {
  launch();
  // Effects are switched off before the app goes to the background, while music stays on.
  GameApplication::setSoundStatus(0.f);
  app().applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::getInstance().isAnimating());
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
  EXPECT_EQ(audio().getEffectsVolume(), 0.f);
  app().applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::getInstance().isAnimating());
  // Music returns at its saved volume of 0.1. Effects stay at 0, because coming back must not turn
  // on a channel the player has switched off.
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.1f);
  EXPECT_EQ(audio().getEffectsVolume(), 0.f);

  GameApplication::setMusicStatus(0.f);
  app().applicationDidEnterBackground();
  app().applicationWillEnterForeground();
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
  EXPECT_EQ(audio().getEffectsVolume(), 0.f);
}

}  // namespace

#include "app/game_application.h"

#include "ads/ad_globals.h"
#include "ads/acc_loading_screen.h"
#include "ads/ad_network.h"
#include "ads/crosslyn.h"
#include "app/first_launch_seed.h"
#include "app/game_globals.h"
#include "launch/host_callbacks.h"
#include "app/host_strings.h"
#include "app/native_bridge.h"
#include "app/saved_globals.h"
#include "app/screen_fitting.h"
#include "app/screen_registry.h"
#include "launch/game_screens.h"
#include "app/settings.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/services.h"

namespace {

constexpr int kDefaultSecondsAfterAd = 60;

void loadAdState() {
  nextAdmobSeconds =
      hoststr::parseStoredMillis(NativeBridge::GetUserDefaultString("nextAdmobSeconds"));
  nextAdmobTime = hoststr::parseStoredMillis(NativeBridge::GetUserDefaultString("nextAdmobTime"));
  // The built-in 60, whatever is stored, so the first loading screen of the run may show its ad
  // variant.
  const long long nowSeconds = NativeBridge::getCurrentTime() / 1000;
  NativeBridge::SetUserDefaultInt("AdCounter",
                                  static_cast<int>(nowSeconds - kDefaultSecondsAfterAd));
  const int stored = NativeBridge::GetUserDefaultInt("SECOND_AFTER_AD");
  if (stored < 1) {
    SECOND_AFTER_AD = kDefaultSecondsAfterAd;
    NativeBridge::SetUserDefaultInt("SECOND_AFTER_AD", SECOND_AFTER_AD);
  } else {
    SECOND_AFTER_AD = stored;
  }
}

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
  // First, so the registry keeps the globals' initial values for a reset.
  registerGameGlobals();
  registerAdGlobals();
  fitScreenToWindow();
  registerGameScreens();
  registerHostCallbacks();
  setGameSettings(loadGameSettings(processSettingsSources()));
  // A listener from before a reset belongs to a screen that no longer runs.
  Crosslyn::removeCrosslynRewardListener();

  // Analytics needs no set-up of its own here: the platform installed the service.
  NativeBridge::SetUserDefaultFloat("AdScale", 1.f);
  NativeBridge::SetUserDefaultBool("IsVideoComplated", false);
  auto& store = engine::services().store();
  if (!store.getBool("isGameLaunchFirstTime1")) seedFirstLaunch(store);
  NativeBridge::SetUserDefaultInt("GameStartNewDay", 0);
  loadSavedGlobals();
  loadAdState();
  if (adDisablePeriodOver()) endAdDisablePeriod();

  engine::Director::getInstance().runWithScene(Acc_LodingScreen::createScene());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::getInstance().stopAnimation();
  auto& audio = engine::services().audio();
  audio.setBackgroundMusicVolume(0.f);
  audio.setEffectsVolume(0.f);
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance().startAnimation();
  NativeBridge::SoundOn();
}

GameApplication::~GameApplication() { engine::services().audio().end(); }

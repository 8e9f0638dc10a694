/*
 * Defines the process-wide state that the screens, sound and ads share, and enters it by name in
 * the engine's registry. registerGameGlobals() takes the saved variables from savedGlobals() and
 * then adds the others one by one. The registry receives addresses, or a span for the outfit
 * array, rather than values, so the variables here remain the one place where the state lives.
 */
#include "app/game_globals.h"

#include <span>

#include "app/saved_globals.h"
#include "engine/globals_registry.h"

// These values stand only until the saved state is loaded. The first-launch seed stores different
// volumes, 0.1 for music and 0.7 for effects.
bool isMusicOn = true;
bool isSoundOn = true;
float MusicSound = 0.2f;
float SFXSound = 0.5f;
bool isFirstTime = false;

engine::Size screenSize;
engine::Size CurscreenSize;
engine::Size ViewResolutionSize{640.f, 1136.f};
engine::Size ResolutionSize;
float GameLayerPositionX = 0.f;
float GameLayerPositionY = 0.f;
float Device_Resosultion_Height = 0.f;

// Values before loading, not those of a new player: the first-launch seed stores 1000 coins and
// avatar 1.
int TotalCoin = 0;
int CurrentLevel = 0;
int AvatarSelected = 0;
int AvatarTagSelected = 1;
int countBattleWin = 0;
int AverageScoreCount = 0;
int SingalPlayerEarnCoin = 0;
int SingalPlayerGamePlay = 0;
int MultiPlayerEarnCoin = 0;
int MultiPlayerGamePlay = 0;
int LevelInt = 0;
int CuntinueWIn = 0;
int WhichTargetWin = 0;
int LoseChance = 0;

int DressupSetItem[kDressupSlots] = {};
bool Playsingal = false;
std::string OppIdString;
int OppositeBattleAvatar = 1;
bool DressBool = false;
bool TsirtBool = false;
bool JinsBool = false;
bool Scartbool = false;

int LevelRateCount = 0;
int open_check = 0;
bool RateUsManage = false;
bool IscomeFromMS = false;
bool LockManage = false;

int SECOND_AFTER_AD = 60;
bool isAdmobEnable = false;
long long nextAdmobSeconds = 0;
long long nextAdmobTime = 0;
int TapBannerAds = 0;
long long AdDisplayTime = 0;
long long AdCounter = 0;

std::string FireBaseIdString;
std::string FireBaseNameString;
std::string FireBaseTypeString;

void registerGameGlobals() {
  auto& g = engine::globals();
  // Once per process; again only if someone cleared the registry.
  if (g.contains("isMusicOn")) return;
  // The saved ones from their one list, then the rest.
  for (const SavedGlobal& saved : savedGlobals()) {
    // Each entry holds a pointer of its own type, and std::visit passes it to add() with that
    // type. The guard above looks for "isMusicOn", which is not added below, so it has to come
    // from this list.
    std::visit([&](auto* global) { g.add(std::string(saved.key), global); }, saved.global);
  }
// The variable's own name becomes its registry key, so renaming a variable renames the key too. A
// new global that is not in savedGlobals() needs its own line below.
#define WARDROBE_GLOBAL(name) g.add(#name, &name)
  WARDROBE_GLOBAL(isFirstTime);
  WARDROBE_GLOBAL(screenSize);
  WARDROBE_GLOBAL(CurscreenSize);
  WARDROBE_GLOBAL(ViewResolutionSize);
  WARDROBE_GLOBAL(ResolutionSize);
  WARDROBE_GLOBAL(GameLayerPositionX);
  WARDROBE_GLOBAL(GameLayerPositionY);
  WARDROBE_GLOBAL(Device_Resosultion_Height);
  // Passed as a span so that the registry gets the array's length, all 35 slots, along with its
  // address.
  g.add("DressupSetItem", std::span<int>(DressupSetItem));
  WARDROBE_GLOBAL(Playsingal);
  WARDROBE_GLOBAL(OppIdString);
  WARDROBE_GLOBAL(OppositeBattleAvatar);
  WARDROBE_GLOBAL(DressBool);
  WARDROBE_GLOBAL(TsirtBool);
  WARDROBE_GLOBAL(JinsBool);
  WARDROBE_GLOBAL(Scartbool);
  WARDROBE_GLOBAL(LevelRateCount);
  WARDROBE_GLOBAL(open_check);
  WARDROBE_GLOBAL(RateUsManage);
  WARDROBE_GLOBAL(IscomeFromMS);
  WARDROBE_GLOBAL(LockManage);
  WARDROBE_GLOBAL(SECOND_AFTER_AD);
  WARDROBE_GLOBAL(nextAdmobSeconds);
  WARDROBE_GLOBAL(nextAdmobTime);
  WARDROBE_GLOBAL(TapBannerAds);
  WARDROBE_GLOBAL(AdDisplayTime);
  WARDROBE_GLOBAL(AdCounter);
  WARDROBE_GLOBAL(FireBaseIdString);
  WARDROBE_GLOBAL(FireBaseNameString);
  WARDROBE_GLOBAL(FireBaseTypeString);
#undef WARDROBE_GLOBAL
}

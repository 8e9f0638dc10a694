// The game's process-wide globals, under the names the whole game uses. They live here and
// nowhere else; registerGameGlobals() lists them in the engine's registry so the driver can
// show and set them and a fresh process state puts them back to these initial values.
#pragma once

#include <string>

#include "engine/geometry.h"

// Number of slots in the outfit array; categories 1 to 24 are used.
inline constexpr int kDressupSlots = 35;

// Sound (saved; loaded at launch).
extern bool isMusicOn;
extern bool isSoundOn;
extern float MusicSound;
extern float SFXSound;
extern bool isFirstTime;

// Screen fitting (set once at launch).
extern engine::Size screenSize;
extern engine::Size CurscreenSize;
extern engine::Size ViewResolutionSize;
extern engine::Size ResolutionSize;
extern float GameLayerPositionX;
extern float GameLayerPositionY;
extern float Device_Resosultion_Height;

// The player's progress and record (saved; loaded at launch).
extern int TotalCoin;
extern int CurrentLevel;
extern int AvatarSelected;
extern int AvatarTagSelected;
extern int countBattleWin;
extern int AverageScoreCount;
extern int SingalPlayerEarnCoin;
extern int SingalPlayerGamePlay;
extern int MultiPlayerEarnCoin;
extern int MultiPlayerGamePlay;
extern int LevelInt;
extern int CuntinueWIn;
extern int WhichTargetWin;
extern int LoseChance;

// The outfit and the mode of the game in progress.
extern int DressupSetItem[kDressupSlots];
extern bool Playsingal;
extern std::string OppIdString;
extern int OppositeBattleAvatar;
extern bool DressBool;
extern bool TsirtBool;
extern bool JinsBool;
extern bool Scartbool;

// Screen-to-screen flags.
extern int LevelRateCount;
extern int open_check;
extern bool RateUsManage;
extern bool IscomeFromMS;
extern bool LockManage;

// Ads.
extern int SECOND_AFTER_AD;
extern bool isAdmobEnable;
extern long long nextAdmobSeconds;
extern long long nextAdmobTime;
extern int TapBannerAds;
extern long long AdDisplayTime;
extern long long AdCounter;

// Answers to the host's analytics-id queries.
extern std::string FireBaseIdString;
extern std::string FireBaseNameString;
extern std::string FireBaseTypeString;

// Puts every global above into the engine's registry (idempotent). Call before the first launch
// and after a fresh process state.
void registerGameGlobals();

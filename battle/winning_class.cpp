#include "battle/winning_class.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "ads/banner_fit.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/native_bridge.h"
#include "app/screen_registry.h"
#include "battle/battle_judging.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/services.h"

void WinningClass::ScoreCalculate() {
  const BattleResult battle = decideBattle(CategoryItemCount);
  MyWin = battle.MyWin;
  MyScore1 = battle.MyScore1;
  MyScore2 = battle.MyScore2;
  OppScore1 = battle.OppScore1;
  OppScore2 = battle.OppScore2;
  OppUseItem1 = battle.OppUseItem1;
  OppUseItem3 = battle.OppUseItem3;
  std::copy(battle.OppSetItem.begin(), battle.OppSetItem.end(), OppSetItem);
}

void WinningClass::SetUseProfileValue() { EarnCoin = bookFinishedGame(MyWin); }

bool WinningClass::init() {
  keepBannerFitted(*this);
  logScreen("WinningScreen", "WinningScreen");
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::hideIconAd();

  buildLayout();
  addNextButton();
  if (Playsingal) {
    BoxOpenPopup();
    nodes_["score panel"]->setVisible(false);
  } else {
    nodes_["score panel"]->setVisible(true);
    OppCharcterSet();
  }
  // The music goes on as the play screen left it.
  listenForTouches();
  return true;
}

void WinningClass::onTouchBegan(const engine::Touch& touch) {
  router_.dispatch(touch.location, touchLock_);
}

void WinningClass::replaceToLoading() {
  startMusicTrack("CollegeMusicSoun.mp3", {.volumeBefore = true, .volumeAlways = true});
  engine::Director::getInstance().replaceScene(createScreen("LoadingScreen"));
}

nlohmann::json WinningClass::screenFields() const {
  return {
      {"Playsingal", Playsingal},
      {"MyWin", MyWin},
      {"MyScore1", MyScore1},
      {"MyScore2", MyScore2},
      {"OppScore1", OppScore1},
      {"OppScore2", OppScore2},
      {"OppUseItem1", OppUseItem1},
      {"OppUseItem3", OppUseItem3},
      {"OppSetItem", std::vector<int>(std::begin(OppSetItem), std::end(OppSetItem))},
      {"EarnCoin", EarnCoin},
      {"countdown", countdown_},
      {"myTicks", myTicks_},
      {"oppTicks", oppTicks_},
      {"boxOpen", boxOpen_},
      {"coinsPaid", coinsPaid_},
      {"touchLocked", touchLock_.isLocked()},
  };
}

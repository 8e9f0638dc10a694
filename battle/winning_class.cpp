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
#include "battle/battle_rules.h"
#include "battle/saved_counters.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/services.h"

void WinningClass::ScoreCalculate() {
  const DressedCount dressed = countDressed(std::span<const int>(DressupSetItem));
  const OutcomeResult outcome = decideOutcome(dressed, currentStreakCounters(), engine::rng());
  applyCounterWrites(outcome.writes);
  MyWin = outcome.playerWins;

  const BattleScores scores = drawScores(MyWin, dressed, engine::rng());
  MyScore1 = scores.MyScore1;
  MyScore2 = scores.MyScore2;
  OppScore1 = scores.OppScore1;
  OppScore2 = scores.OppScore2;

  const OpponentOutfit opp = drawOpponentOutfit(MyWin, CategoryItemCount, engine::rng());
  OppUseItem1 = opp.OppUseItem1;
  OppUseItem3 = opp.OppUseItem3;
  std::copy(opp.OppSetItem.begin(), opp.OppSetItem.end(), OppSetItem);
}

void WinningClass::SetUseProfileValue() {
  BookingInput input;
  input.singlePlayer = Playsingal;
  input.playerWon = MyWin;
  input.record = currentPlayerRecord();
  input.storedCountBattleWin = NativeBridge::GetUserDefaultInt("countBattleWin");
  input.storedCurrentLevel = NativeBridge::GetUserDefaultInt("CurrentLevel");
  const BookingResult booking = bookGame(input, engine::rng());
  EarnCoin = booking.EarnCoin;
  applyCounterWrites(booking.writes);
}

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

/*
 * Builds the results screen and moves it through its stages. init() lays out the nodes, then
 * either opens the bonus box at once or decides the battle and starts the reveal, which calls back
 * for the scores and the winner letters. Next then leads a loser to the loading screen and a
 * winner to the box. In battle mode battle_ must be decided before the game is booked, and that
 * booking sets the EarnCoin which the box shows, doubles and pays.
 */
#include "battle/winning_class.h"

#include "ads/banner_fit.h"
#include "ads/crosslyn.h"
#include "app/button_table.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/particle_system.h"

namespace {

// The winner letters come again every 3 s.
constexpr double kWinEffectRepeat = 3.0;
// Where the letters go when the box opens over them.
constexpr float kLettersAway = 100000.f;

// The button is built hidden at opacity 254, so it fails both tests until it is shown at 255.
bool nextUsable(const engine::Node& button) { return When::opaque(button) && button.isVisible(); }

}  // namespace

bool WinningClass::init() {
  keepBannerFitted(*this);
  logScreen("WinningScreen", "WinningScreen");
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::hideIconAd();

  fillCategoryItemCount(CategoryItemCount);
  // buildLayout() picks the backdrop picture by this value, so a zero is replaced before it runs.
  if (DressupSetItem[kBackdropCategory] == 0) DressupSetItem[kBackdropCategory] = 1;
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

void WinningClass::ScoreCalculate() { battle_ = decideBattle(CategoryItemCount); }

void WinningClass::SetUseProfileValue() { EarnCoin = bookFinishedGame(battle_.MyWin); }

// The order matters: buildOpponent() dresses from the outfit drawn into battle_, and revealStage()
// hands over the timer and opponent nodes, which exist only once built.
void WinningClass::OppCharcterSet() {
  ScoreCalculate();
  buildTimer();
  buildOpponent();
  // The scores go through a callback, so values set by overrideScores() before the reveal asks for
  // them are the ones counted.
  reveal_.start(revealStage(), battle_.MyWin,
                {.sides = [this] { return revealSides(); }, .scoring = &scoring_,
                 .touchLock = &touchLock_, .winEffect = [this] { WinEffect(); }});
}

void WinningClass::overrideScores(int my1, int my2, int opp1, int opp2) {
  battle_.MyScore1 = my1;
  battle_.MyScore2 = my2;
  battle_.OppScore1 = opp1;
  battle_.OppScore2 = opp2;
}

void WinningClass::BoxOpenPopup() {
  SetUseProfileValue();
  box_.open(*this, EarnCoin, router_,
            {.askForVideo = [this] { callRewardVideo(); }, .collected = [this] { collected(); }});
}

void WinningClass::collected() {
  const ScaleFactors f = currentScaleFactors();
  unschedule(kPollKey);
  nodes_["coin panel"]->runAction(engine::act::moveTo(
      0.3, {GameLayerPositionX + f.SX * 540.f, GameLayerPositionY + f.SY * 1098.f}));
  CoinMoveEffect();
}

void WinningClass::CoinMoveEffect() { box_.flyCoins(EarnCoin, nodes_.label("coin label")); }

void WinningClass::HideItemParent() {
  logScreen("DoubleCoinWin", "DoubleCoinWin");
  // The doubled half is booked as single-player earnings, whichever mode was played.
  writeSaved({{"SingalPlayerEarnCoin", SingalPlayerEarnCoin + EarnCoin}});
  // Doubled only after the extra is booked: 125 adds 125 to the saved earnings, then becomes 250.
  EarnCoin *= 2;
  box_.showDoubled(EarnCoin);
}

void WinningClass::WinEffect() {
  using namespace engine::act;
  for (std::size_t j = 0; j < letters_.size(); ++j) {
    // The sixth letter starts at 0.6 s and settles at 0.9 s, well inside the 3 s repeat.
    letters_[j]->runAction(sequence({wait(0.1 * static_cast<double>(j + 1)), show(),
                                     callFunc([letter = letters_[j]] { letter->setScale(2.f); }),
                                     scaleTo(0.3, 1.f)}));
  }
  // The repeat hangs on the coin panel, so stopping the letters' own actions does not end it.
  nodes_["coin panel"]->runAction(
      sequence({wait(kWinEffectRepeat), callFunc([this] { WinEffect(); })}));
}

void WinningClass::addNextButton() {
  router_.main().add({
      .node = nodes_["next"],
      .sound = ButtonSound::tap(),
      .atPress = [this] { pressedNext(); },
      .lock = kNextLockSeconds,
      .press = Press::through({{0.85f, 0.85f, 0.5}, {1.f, 1.f, 0.5}}),
      .action = [this] { nextDone(); },
      .counts = nextUsable,
  });
}

void WinningClass::pressedNext() {
  engine::Node* next = nodes_["next"];
  // Below 255 the button no longer counts: it cannot be pressed twice.
  next->setOpacity(254);
  next->stopAllActions();
  engine::Node* spotlight = nodes_["spotlight"];
  spotlight->stopAllActions();
  spotlight->runAction(engine::act::fadeTo(0.3, 0));
  stars_->stop();
}

void WinningClass::nextDone() {
  nodes_["next"]->setVisible(false);
  if (!battle_.MyWin) {
    SetUseProfileValue();  // books the loss; nothing is paid
    replaceToLoading();
    return;
  }
  for (engine::Node* letter : letters_) {
    letter->stopAllActions();
    // The next pass of WinEffect() shows the letters again, so hiding alone would not last; the
    // distance keeps them out of sight.
    letter->setPosition(kLettersAway, kLettersAway);
    letter->setVisible(false);
  }
  // Books the win itself, so only the losing branch above calls SetUseProfileValue().
  BoxOpenPopup();
}

void WinningClass::onTouchBegan(const engine::Touch& touch) {
  router_.dispatch(touch.location, touchLock_);
}

void WinningClass::replaceToLoading() {
  startMusicTrack("CollegeMusicSoun.mp3", {.volumeBefore = true, .volumeAlways = true});
  engine::Director::getInstance().replaceScene(createScreen("LoadingScreen"));
}

nlohmann::json WinningClass::screenFields() const {
  nlohmann::json fields = battleFields(battle_, EarnCoin);
  fields.update({
      {"Playsingal", Playsingal},
      {"countdown", reveal_.countdown()},
      {"myTicks", scoring_.ticks(ScoringSide::player)},
      {"oppTicks", scoring_.ticks(ScoringSide::opponent)},
      {"boxOpen", box_.isOpen()},
      {"coinsPaid", box_.coinsPaid()},
      {"touchLocked", touchLock_.isLocked()},
  });
  return fields;
}

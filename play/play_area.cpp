#include "play/play_area.h"

#include <cmath>
#include <string>

#include "ads/banner_fit.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "app/top_bar.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/services.h"
#include "play/dress_listener.h"
#include "play/item_locks.h"
#include "play/look_dressing.h"
#include "play/outfit_state.h"

namespace {

using namespace engine::act;

// Touches are off this long from the building of the screen.
constexpr double kBuildLock = 1.2;
constexpr double kBattleOpeningLock = 3.0;
// Single-player mode: the info pop-up opens this long after the screen is built.
constexpr double kInfoDelay = 1.0;
constexpr double kSubmitAnywayLock = 1.5;
// A touch that ends this far (design units) from where it began is a drag, not a tap.
constexpr float kTapSlop = 10.f;
constexpr int kExitPopupZ = 100;
constexpr float kShowZoom = 1.7f;

// The camera show a layer plays from where it stands in the single-player preview: in close and
// down, a pause, a long pan up the figure, and back.
engine::ActionPtr cameraShow(const engine::Node& layer, float S) {
  const engine::Vec2 at = layer.getPosition();
  return sequence({
      spawn({scaleTo(0.3, kShowZoom * S), moveTo(0.3, {at.x - 150, at.y - 300})}),
      wait(0.3),
      moveTo(2.0, {at.x - 150, at.y + 400}),
      spawn({scaleTo(0.3, S), moveTo(0.3, at)}),
  });
}

}  // namespace

PlayArea::PlayArea() : RewardVideoScreen(static_cast<engine::Node&>(*this)) {}

PlayArea::~PlayArea() = default;

bool PlayArea::init() {
  f_ = currentScaleFactors();
  GX_ = GameLayerPositionX;
  GY_ = GameLayerPositionY;
  battle_ = !Playsingal;

  keepBannerFitted(*this);

  logScreen("PlayArea", "PlayAreaStart");
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::showBannerAdsTop();
  Crosslyn::hideIconAd();

  countdown_.attach(*this, [this] { TimerCounter(); });
  // Every category at item 0, no dress and no top chosen yet, the top and the skirt worn.
  storeOutfitInGlobals(newPlayScreenOutfit());

  if (!battle_) startMusicTrack("PlayBGMusic.mp3");

  buildLayers();
  buildBackLayer();
  lockTouchesOn(nodes_["bg"]);
  touchLock_.arm(kBuildLock);

  picker_.setUp({.screen = this, .nodes = &nodes_, .character = &character_, .touchLock = touchLock_,
                 .f = f_, .GX = GX_, .GY = GY_},
                {.askForCoins = [this](bool unlock) { askForCoins(unlock); },
                 .paid = [this] { showCoins(); }});
  buildCharacterLayer();
  buildTopLayer();
  buildThumbnailLayer();
  buildItemLayer();
  buildScreenEdges();
  buildDownPanel();
  popups_.build(*this, f_, GX_, GY_, nodes_["shade"], battle_, countdown_,
                {.scrollTouch = [this](bool on) { picker_.setScrollTouch(on); },
                 .lockTouches = [this](double seconds) { touchLock_.arm(seconds); },
                 .infoClosed =
                     [this] {
                       if (startInfoPending) startSinglePlayerOpening();
                     },
                 .opponentBusyClosed = [this] { afterOpponentBusyClosed(); }});
  picker_.openFirstTab();

  if (battle_) {
    buildOpponentPanel();
    startBattleOpening();
  } else {
    startInfoPending = true;
    nodes_["bg"]->runAction(sequence({wait(kInfoDelay), callFunc([this] { openPopup(PlayPopup::Info); })}));
  }

  buildButtonTables();
  listenForTouches();
  return true;
}

void PlayArea::onEnter() {
  Screen<PlayArea>::onEnter();
  // The driver's `dress` puts items on through the same rules; the screen redraws for it.
  setDressListener([this](int category, int item, const WearResult& result) {
    picker_.redress(category, item, result);
  });
  // A look the game was opened with goes on now, through the same listener.
  (void)wearLookKeptForPlayScreen();
}

void PlayArea::onExit() {
  setDressListener({});
  Screen<PlayArea>::onExit();
}

nlohmann::json PlayArea::screenFields() const {
  return {
      {"currentTab", picker_.currentTab()},
      {"currentCategory", picker_.currentCategory()},
      {"currentItem", picker_.currentItem()},
      {"timeLeft", countdown_.timeLeft()},
      {"bellSoundId", countdown_.bellSoundId()},
      {"lookComplete", picker_.lookComplete()},
      {"startInfoPending", startInfoPending},
      {"rewardPurpose", static_cast<int>(rewardPurpose)},
      {"unlockByVideo", unlockByVideo},
      {"infoShown", popups_.isOpen(PlayPopup::Info)},
      {"moreCoinsShown", popups_.isOpen(PlayPopup::MoreCoins)},
      {"timeUpShown", popups_.isOpen(PlayPopup::TimeUp)},
      {"takeTimeShown", popups_.isOpen(PlayPopup::TakeTime)},
      {"notCompleteShown", popups_.isOpen(PlayPopup::NotComplete)},
      {"opponentBusyShown", popups_.isOpen(PlayPopup::OpponentBusy)},
  };
}

// ---- the openings

void PlayArea::startBattleOpening() {
  touchLock_.arm(kBattleOpeningLock);
  bringPanelsIn([this] {
    nodes_["opponentPanel"]->runAction(sequence({scaleTo(0.3, f_.S), callFunc([this] {
                                                   nodes_["timerPanel"]->setVisible(true);
                                                   countdown_.start();
                                                 })}));
  });
}

void PlayArea::startSinglePlayerOpening() {
  startInfoPending = false;
  touchLock_.arm(kBattleOpeningLock);
  bringPanelsIn({});
}

void PlayArea::bringPanelsIn(std::function<void()> afterTopPanel) {
  nodes_["tabSwitch"]->runAction(
      moveTo(OutfitPicker::kPanelSlide, {f_.SX * 25 - GX_, f_.SY * 367}));
  playSoundEffect(OutfitPicker::kToolSound);
  MainPenalMove(2);
  engine::Node* top = nodes_["topPanel"];
  std::vector<engine::ActionPtr> steps{
      moveTo(OutfitPicker::kPanelSlide,
             {top->getPositionX(), top->getPositionY() - kPanelParked + GY_})};
  if (afterTopPanel) steps.push_back(callFunc(std::move(afterTopPanel)));
  top->runAction(sequence(std::move(steps)));
}

void PlayArea::MainPenalMove(int) { picker_.MainPenalMove(); }

void PlayArea::ThumbEnteryEffect() { picker_.ThumbEnteryEffect(); }

// ---- the countdown

void PlayArea::TimerCounter() {
  switch (countdown_.tick()) {
    case BattleCountdown::Moment::OpponentDone:
      showOpponentDone();
      break;
    case BattleCountdown::Moment::TimeUp:
      openPopup(PlayPopup::TimeUp);
      break;
    case BattleCountdown::Moment::Ticking:
      break;
  }
}

void PlayArea::showOpponentDone() {
  if (engine::Node* progress = nodes_["opponentProgress"]) progress->setScale(0.f);
  if (engine::Node* done = nodes_["opponentDone"]) {
    done->runAction(ease(scaleTo(0.5, 1.f), engine::EaseCurve::ElasticOut, 0.3f));
  }
}

bool PlayArea::opponentDone() const {
  const engine::Node* done = nodes_["opponentDone"];
  return done && done->getScaleX() != 0.f;
}

// ---- pop-ups and rewards

void PlayArea::infoOpen(int type) {
  if (const std::optional<PlayPopup> popup = playPopupOf(type)) {
    openPopup(*popup);
  } else {
    popups_.open({});
  }
}

void PlayArea::openPopup(PlayPopup popup) {
  if (popup == PlayPopup::MoreCoins) setUpMoreCoins();
  popups_.open(popup);
}

void PlayArea::infoClose(int type) { popups_.close(playPopupOf(type)); }

void PlayArea::askForCoins(bool unlock) {
  unlockByVideo = unlock;
  openPopup(PlayPopup::MoreCoins);
}

void PlayArea::setUpMoreCoins() {
  popups_.moreCoins().show(unlockByVideo ? MoreCoinsLook::Unlock : MoreCoinsLook::Coins,
                           itemStripIcon(picker_.currentCategory(), picker_.currentItem()));
}

void PlayArea::afterOpponentBusyClosed() {
  nodes_["downPanel"]->runAction(sequence({
      moveTo(0.3, {f_.SX * 320, f_.SY * 46 - kDownPanelParked - GY_}),
      callFunc([this] {
        showPanels(true);
        countdown_.startBell();
        countdown_.start();
      }),
  }));
}

void PlayArea::watchVideo(RewardPurpose purpose) {
  rewardPurpose = purpose;
  callRewardVideo();
}

void PlayArea::HideItemParent() {
  if (rewardPurpose == RewardPurpose::MoreTime) {
    logScreen("TimeUpVideoShow", "TimeUpVideoShow");
    popups_.closeForMoreTime([this] {
      countdown_.setTimeLeft(BattleCountdown::kExtraSeconds);
      countdown_.startBell();
      countdown_.start();
    });
  } else if (rewardPurpose == RewardPurpose::MoreCoins) {
    popups_.close(PlayPopup::MoreCoins);
    if (unlockByVideo) {
      logScreen("ItemUnlockVideoShow", "ItemUnlockVideoShow");
      picker_.unlockChosenItem();
    } else {
      logScreen("CoinVideoShow", "CoinVideoShow");
      addCoins(kVideoCoins);
      showCoins();
    }
  }
}

void PlayArea::showCoins() { nodes_.label(kTopBarCoins)->setString(std::to_string(TotalCoin)); }

void PlayArea::takeTime() {
  // The battle ends here, without results, through the between-battles loading screen.
  engine::ScenePtr next = createScreen("LoadingScreen");
  if (!next) return;
  LevelRateCount += 1;
  engine::Director::getInstance().replaceScene(std::move(next));
}

// ---- touches: a touch beginning presses buttons (the open pop-up's, or else the screen's); a
// touch ending picks a category thumbnail or an item icon, but only when it is a tap and no
// pop-up is open. The background image's actions are the touch lock.

void PlayArea::onTouchBegan(const engine::Touch& touch) {
  picker_.noteTouch(touch.location);
  touchStart_ = picker_.touchPoint();
  router_.dispatch(touch.location, touchLock_);
}

void PlayArea::onTouchMoved(const engine::Touch& touch) { picker_.noteTouch(touch.location); }

void PlayArea::onTouchEnded(const engine::Touch& touch) {
  if (touchLock_.isLocked()) return;
  picker_.noteTouch(touch.location);
  if (popups_.anyOpen()) return;
  const engine::Vec2 moved = picker_.touchPoint() - touchStart_;
  if (std::hypot(moved.x, moved.y) >= kTapSlop) return;
  if (picker_.currentTab() != 0 && picker_.tapThumbnail(touch.location)) return;
  if (picker_.currentCategory() != 0) picker_.tapItem(touch.location);
}

void PlayArea::openExitPopup() {
  if (open_check != 0) return;
  // Without the exit pop-up in the game there is nothing to resume from: nothing is paused.
  engine::NodePtr popup = createOverlay("Exit_PopUp_Ad_View");
  if (!popup) return;
  auto& audio = engine::services().audio();
  audio.pauseAllEffects();
  audio.pauseBackgroundMusic();
  engine::Director::getInstance().pause();
  addChild(std::move(popup), kExitPopupZ);
}

// ---- preview and submit. In single-player mode the preview plays a camera show of the look
// and raises the down panel with its submit and back buttons; in battle mode the preview
// submits at once when the look is complete and the opponent is done. Submitting replaces the
// screen by the results screen, leaving the outfit globals as the look.

void PlayArea::hidePanels(bool opponentPanelToo) {
  for (const char* panel : {"tabPanel", "tabSwitch", "itemPanel", "topPanel"}) nodes_[panel]->setVisible(false);
  if (opponentPanelToo) {
    if (engine::Node* opponent = nodes_["opponentPanel"]) opponent->setVisible(false);
  }
}

void PlayArea::showPanels(bool opponentPanelToo) {
  for (const char* panel : {"tabSwitch", "itemPanel", "tabPanel", "topPanel"}) nodes_[panel]->setVisible(true);
  if (opponentPanelToo) {
    if (engine::Node* opponent = nodes_["opponentPanel"]) opponent->setVisible(true);
  }
}

void PlayArea::preview() {
  if (battle_) {
    previewBattle();
  } else {
    previewSinglePlayer();
  }
}

void PlayArea::previewSinglePlayer() {
  hidePanels(false);
  picker_.moveCamera(0, 0.0);
  engine::Node* back = nodes_["backLayer"];
  engine::Node* characterLayer = nodes_["characterLayer"];
  back->runAction(cameraShow(*back, f_.S));
  characterLayer->runAction(sequence({
      cameraShow(*characterLayer, f_.S),
      callFunc([this] {
        picker_.moveCamera(0, 0.0);
        nodes_["downPanel"]->runAction(moveTo(0.3, {f_.SX * 320, f_.SY * 5 - GY_}));
      }),
  }));
}

void PlayArea::previewBattle() {
  if (!picker_.lookComplete()) {
    openPopup(PlayPopup::NotComplete);
    return;
  }
  hidePanels(true);
  if (opponentDone()) {
    submit();
  } else {
    openPopup(PlayPopup::OpponentBusy);
  }
}

void PlayArea::submitLook() {
  if (!picker_.lookComplete()) {
    openPopup(PlayPopup::NotComplete);
  } else if (battle_ && !opponentDone()) {
    openPopup(PlayPopup::OpponentBusy);
  } else {
    submit();
  }
}

void PlayArea::downBack() {
  nodes_["downPanel"]->runAction(sequence({
      moveTo(0.3, {f_.SX * 320, f_.SY * 5 - kDownPanelParked - GY_}),
      callFunc([this] { showPanels(false); }),
  }));
}

void PlayArea::submitAnyway() {
  popups_.park(PlayPopup::OpponentBusy);
  touchLock_.arm(kSubmitAnywayLock);
  submit();
}

void PlayArea::submit() {
  // The results screen is made by name; a game without one keeps the player dressing.
  engine::ScenePtr results = createScreen("WinningClass");
  if (!results) return;
  countdown_.stopBell();
  engine::Director::getInstance().replaceScene(std::move(results));
}

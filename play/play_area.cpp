#include "play/play_area.h"

#include "ads/banner_fit.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "play/dress_listener.h"
#include "play/outfit_state.h"

namespace {

// Touches are off this long from the building of the screen.
constexpr double kBuildLock = 1.2;
constexpr double kBattleOpeningLock = 3.0;
// Single-player mode: the info pop-up opens this long after the screen is built.
constexpr double kInfoDelay = 1.0;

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

  timeLeft = kBattleSeconds;
  itemPrice = makeItemPrices();
  for (int c = 1; c <= kCategoryCount; ++c) DressupSetItem[c] = 0;

  if (!battle_) startMusicTrack("PlayBGMusic.mp3");

  buildLayers();
  buildBackLayer();
  lockTouchesOn(nodes_["bg"]);
  touchLock_.arm(kBuildLock);

  const OutfitState start = newPlayScreenOutfit();
  DressBool = start.DressBool;
  TsirtBool = start.TsirtBool;
  JinsBool = start.JinsBool;
  Scartbool = start.Scartbool;
  for (int c = 0; c <= kCategoryCount; ++c) {
    const CameraShot shot = cameraFor(c, f_);
    categoryZoom[static_cast<std::size_t>(c)] = shot.zoom;
    categoryFocus[static_cast<std::size_t>(c)] = shot.focus;
    if (isCategory(c)) layerPosition[static_cast<std::size_t>(c)] = categoryInfo(c).position;
  }

  buildCharacterLayer();
  buildTopLayer();
  buildThumbnailLayer();
  fillCategoryItemCount(CategoryItemCount);
  buildItemLayer();
  buildScreenEdges();
  buildDownPanel();
  popups_.build(*this, f_, GX_, GY_);

  lookComplete = false;
  currentTab = 1;

  if (battle_) {
    buildOpponentPanel();
    startBattleOpening();
  } else {
    startInfoPending = true;
    nodes_["bg"]->runAction(engine::act::sequence(
        {engine::act::wait(kInfoDelay), engine::act::callFunc([this] { infoOpen(kInfoPopup); })}));
  }

  buildButtonTables();
  listenForTouches();
  return true;
}

void PlayArea::startBattleOpening() {
  touchLock_.arm(kBattleOpeningLock);
  bringPanelsIn([this] {
    nodes_["opponentPanel"]->runAction(engine::act::sequence(
        {engine::act::scaleTo(0.3, f_.S), engine::act::callFunc([this] {
           nodes_["timerPanel"]->setVisible(true);
           startCountdown();
         })}));
  });
}

void PlayArea::startSinglePlayerOpening() {
  startInfoPending = false;
  touchLock_.arm(kBattleOpeningLock);
  bringPanelsIn({});
}

void PlayArea::onEnter() {
  Screen<PlayArea>::onEnter();
  // The driver's `dress` puts items on through the same rules; the screen redraws for it.
  setDressListener([this](int category, int item, const WearResult& result) {
    applyLayerChanges(character_, result.layers);
    if (category == kBackdropCategory) nodes_.sprite("bg")->setTexture(backdropImage(item));
    if (category == kDressCategory || category == kTopCategory) lookComplete = item != 0;
  });
}

void PlayArea::onExit() {
  setDressListener({});
  Screen<PlayArea>::onExit();
}

nlohmann::json PlayArea::screenFields() const {
  return {
      {"currentTab", currentTab},
      {"currentCategory", currentCategory},
      {"currentItem", currentItem},
      {"timeLeft", timeLeft},
      {"bellSoundId", bellSoundId},
      {"lookComplete", lookComplete},
      {"startInfoPending", startInfoPending},
      {"rewardPurpose", rewardPurpose},
      {"unlockByVideo", unlockByVideo},
      {"infoShown", popups_.isOpen(kInfoPopup)},
      {"moreCoinsShown", popups_.isOpen(kMoreCoinsPopup)},
      {"timeUpShown", popups_.isOpen(kTimeUpPopup)},
      {"takeTimeShown", popups_.isOpen(kTakeTimePopup)},
      {"notCompleteShown", popups_.isOpen(kNotCompletePopup)},
      {"opponentBusyShown", popups_.isOpen(kOpponentBusyPopup)},
  };
}

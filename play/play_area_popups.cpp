// Opening and closing the six pop-ups, the shade behind them, and the three rewards a video
// pays on this screen: 20 more seconds, one unlocked item, or 100 coins.
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "play/item_locks.h"
#include "play/play_area.h"

namespace {

using namespace engine::act;

constexpr double kShadeSeconds = 0.3;
constexpr double kButtonRevealDelay = 1.0;
constexpr double kButtonRevealSeconds = 0.3;
// Slightly longer than the 0.5 s opening of the opponent-busy pop-up.
constexpr double kBusyLock = 0.6;
const PopupSlide::Motion kOpening{0.5, engine::EaseCurve::ElasticInOut, 0.3f};
const PopupSlide::Motion kBusyOpening{0.5, engine::EaseCurve::BackOut, 0.3f};
const PopupSlide::Motion kClosing{0.3, engine::EaseCurve::ElasticInOut, 0.3f};

}  // namespace

void PlayArea::infoOpen(int type) {
  setScrollTouch(false);
  if (!isPlayPopup(type)) return;
  PopupSlide& popup = popups_.slide(type);
  engine::Node* shade = nodes_["shade"];

  // This pop-up takes its own path: bell and countdown stop, touches are locked, and both buttons
  // become opaque once the slide has ended. Until then the button table ignores them.
  if (type == kOpponentBusyPopup) {
    stopBell();
    playSoundEffect("pop up Window open.mp3");
    stopCountdown();
    touchLock_.arm(kBusyLock);
    shade->runAction(scaleTo(kShadeSeconds, f_.S));
    popup.open(kBusyOpening, [this] {
      popups_["busy.restyle"]->setOpacity(255);
      popups_["busy.submit"]->setOpacity(255);
    });
    return;
  }

  if (type == kMoreCoinsPopup) {
    setUpMoreCoins();
    popups_["coins.close"]->setScale(0.f);
  } else if (type == kNotCompletePopup && battle_) {
    stopBell();
    stopCountdown();
  }
  engine::Node* last = popups_.lastButton(type);
  const float S = f_.S;
  // The button and S are captured by value, because the callback runs after this method has
  // returned. The button appears 1.0 s after the slide and takes 0.3 s to grow.
  popup.open(kOpening, [last, S] {
    last->runAction(sequence({wait(kButtonRevealDelay), scaleTo(kButtonRevealSeconds, S)}));
  });
  // The take-time pop-up replaces the time-up pop-up; its flag is up before that one closes.
  if (type == kTakeTimePopup) infoClose(kTimeUpPopup);
  shade->runAction(scaleTo(kShadeSeconds, S));
}

void PlayArea::setUpMoreCoins() {
  popups_.moreCoins().show(unlockByVideo ? MoreCoinsLook::Unlock : MoreCoinsLook::Coins,
                           itemStripIcon(currentCategory, currentItem));
}

void PlayArea::closeShade() {
  nodes_["shade"]->runAction(sequence({wait(0.0), scaleTo(kShadeSeconds, 0.f)}));
}

void PlayArea::infoClose(int type) {
  setScrollTouch(true);
  // The take-time pop-up is not closed from here: its button leaves the screen through takeTime.
  if (!isPlayPopup(type) || type == kTakeTimePopup) return;
  // Behind the take-time pop-up the shade stays.
  if (type != kTimeUpPopup || !popups_.isOpen(kTakeTimePopup)) closeShade();
  std::function<void()> after;
  switch (type) {
    case kInfoPopup:
      // While the opening is still pending, closing the info pop-up is what starts it, after the
      // slide has finished.
      after = [this] {
        if (startInfoPending) startSinglePlayerOpening();
      };
      break;
    case kNotCompletePopup:
      // Bell and countdown resume as the pop-up starts to close. After the opponent-busy pop-up
      // they wait until the down panel has dropped.
      if (battle_) {
        startBell();
        startCountdown();
      }
      break;
    case kOpponentBusyPopup:
      after = [this] { afterOpponentBusyClosed(); };
      break;
    default:
      break;
  }
  popups_.slide(type).close(kClosing, std::move(after));
}

// Opacity 0 stops the two buttons answering and readies them for the next opening. The panels and
// the clock come back after the down panel's 0.3 s drop.
void PlayArea::afterOpponentBusyClosed() {
  popups_["busy.restyle"]->setOpacity(0);
  popups_["busy.submit"]->setOpacity(0);
  nodes_["downPanel"]->runAction(sequence({
      moveTo(0.3, {f_.SX * 320, f_.SY * 46 - 500 - GY_}),
      callFunc([this] {
        showPanels(true);
        startBell();
        startCountdown();
      }),
  }));
}

void PlayArea::watchVideo(int purpose) {
  // Stored before the video is called, because HideItemParent pays by this value: 1 for time, 2
  // for an item or coins.
  rewardPurpose = purpose;
  callRewardVideo();
}

void PlayArea::HideItemParent() {
  if (rewardPurpose == 1) {
    logScreen("TimeUpVideoShow", "TimeUpVideoShow");
    setScrollTouch(true);
    closeShade();
    // Closed directly rather than through infoClose, which has no follow-up for this pop-up. The
    // new time is set after the 0.3 s slide, before the countdown starts.
    popups_.slide(kTimeUpPopup).close(kClosing, [this] {
      timeLeft = kExtraSeconds;
      startBell();
      startCountdown();
    });
  } else if (rewardPurpose == 2) {
    infoClose(kMoreCoinsPopup);
    if (unlockByVideo) {
      logScreen("ItemUnlockVideoShow", "ItemUnlockVideoShow");
      // Item 0 is the starting item and -1 means no item, so an unlock needs at least 1.
      if (isItemOf(currentCategory, currentItem) && currentItem >= 1) {
        strip(currentCategory).hideBadge(currentItem);
        unlockItem(currentCategory, currentItem);
      }
      // Not worn: the player taps the item again, and no icon is skipped then.
      currentItem = -1;
    } else {
      logScreen("CoinVideoShow", "CoinVideoShow");
      addCoins(kVideoCoins);
      showCoins();
    }
  }
}

void PlayArea::takeTime() {
  // The battle ends here, without results, through the between-battles loading screen.
  engine::ScenePtr next = createScreen("LoadingScreen");
  // If the next screen can't be created, the player stays here and LevelRateCount is left
  // unchanged.
  if (!next) return;
  LevelRateCount += 1;
  engine::Director::getInstance().replaceScene(std::move(next));
}

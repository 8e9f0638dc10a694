// The play screen's touches. A touch beginning presses buttons: the open pop-up's (in the
// order below) or else the screen's own. A touch ending picks category thumbnails and item
// icons, but only when it is a tap and no pop-up is open. The background image's actions are
// the touch lock.
#include <cmath>

#include "app/game_globals.h"
#include "app/top_bar.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "play/play_area.h"

namespace {

// Touch-lock seconds by kind of tap.
constexpr double kButtonLock = 2.0;
constexpr double kBusyButtonLock = 1.5;
constexpr double kTabSwitchLock = 3.0;
// A touch that ends this far (design units) from where it began is a drag, not a tap.
constexpr float kTapSlop = 10.f;
constexpr int kExitPopupZ = 100;

}  // namespace

void PlayArea::buildButtonTables() {
  const float S = f_.S;
  auto button = [this, S](engine::Node* node, std::function<void()> action,
                          ButtonCondition counts = When::always) {
    return Button{.node = node, .sound = ButtonSound::tap(), .lock = kButtonLock,
                  .press = Press::squeezeTo(0.9f * S, 0.1, S), .action = std::move(action),
                  .counts = std::move(counts)};
  };
  auto busyButton = [](engine::Node* node, std::function<void()> action) {
    return Button{.node = node, .sound = ButtonSound::tap(), .lock = kBusyButtonLock,
                  .press = Press::squeezeTo(0.9f, 0.3, 1.f), .action = std::move(action),
                  .counts = When::opaque};
  };
  auto open = [this](int type) { return [this, type] { return popups_.isOpen(type); }; };

  router_.popup(open(kTakeTimePopup)).add(button(popups_["takeTime.button"], [this] { takeTime(); }));
  router_.popup(open(kTimeUpPopup))
      .add(button(popups_["timeUp.watch"], [this] { watchVideo(1); }))
      .add(button(popups_["timeUp.submit"], [this] { infoOpen(kTakeTimePopup); }));
  router_.popup(open(kInfoPopup)).add(button(popups_["info.close"], [this] { infoClose(kInfoPopup); }));
  router_.popup(open(kMoreCoinsPopup))
      .add(button(popups_["coins.watch"], [this] { watchVideo(2); }))
      .add(button(popups_["coins.close"], [this] { infoClose(kMoreCoinsPopup); }, When::visible));
  router_.popup(open(kNotCompletePopup))
      .add(button(popups_["notComplete.button"], [this] { infoClose(kNotCompletePopup); }));
  router_.popup(open(kOpponentBusyPopup))
      .add(busyButton(popups_["busy.restyle"],
                      [this] {
                        // A further lock, then back to dressing.
                        nodes_["bg"]->runAction(engine::act::sequence(
                            {engine::act::wait(kBusyButtonLock),
                             engine::act::callFunc([this] { infoClose(kOpponentBusyPopup); })}));
                      }))
      .add(busyButton(popups_["busy.submit"], [this] { submitAnyway(); }));

  // The tab switch images answer only while shown and while no panel is moving. The item panel
  // drops and the title squeezes at once; the image's squeeze then switches the tab.
  auto tabSwitch = [this, S](int tab) {
    return Button{.node = nodes_["tabImage" + std::to_string(tab)], .sound = ButtonSound::itemTap(),
                  .atPress = [this, tab] { leaveTab(tab); }, .lock = kTabSwitchLock,
                  .press = Press::squeezeTo(0.9f * S, 0.1, S), .action = [this, tab] { switchTab(tab); },
                  .counts = [this](const engine::Node& image) {
                    return When::visible(image) &&
                           nodes_["tabPanel"]->getNumberOfRunningActions() == 0 &&
                           nodes_["itemPanel"]->getNumberOfRunningActions() == 0;
                  }};
  };
  router_.main()
      .add(button(nodes_["back"], [this] { openExitPopup(); }))
      .add(button(nodes_["info"], [this] { infoOpen(kInfoPopup); }))
      .add(button(nodes_[kTopBarCoinAdd],
                  [this] {
                    unlockByVideo = false;
                    infoOpen(kMoreCoinsPopup);
                  }))
      .add(button(nodes_["preview"], [this] { preview(); }))
      .add(button(nodes_["submit"], [this] { submitLook(); }))
      .add(button(nodes_["downBack"], [this] { downBack(); }))
      .add(tabSwitch(1))
      .add(tabSwitch(2));
}

void PlayArea::recordTouch(engine::Vec2 world) {
  touchPoint_ = convertToNodeSpace(world);
  bodyTouch_ = character_.body->convertToNodeSpace(world);
  faceTouch_ = character_.face->convertToNodeSpace(world);
}

void PlayArea::onTouchBegan(const engine::Touch& touch) {
  recordTouch(touch.location);
  touchStart_ = touchPoint_;
  router_.dispatch(touch.location, touchLock_);
}

void PlayArea::onTouchMoved(const engine::Touch& touch) { recordTouch(touch.location); }

void PlayArea::onTouchEnded(const engine::Touch& touch) {
  if (touchLock_.isLocked()) return;
  recordTouch(touch.location);
  if (popups_.anyOpen()) return;
  const engine::Vec2 moved = touchPoint_ - touchStart_;
  if (std::hypot(moved.x, moved.y) >= kTapSlop) return;
  if (currentTab != 0 && tapThumbnail(touch.location)) return;
  if (currentCategory != 0) tapItem(touch.location);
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

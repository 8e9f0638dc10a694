#include "menus/exit_popup.h"

#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "app/touch_lock.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/services.h"

namespace {

// The pop-up's own design, fitted to the visible window on each axis.
constexpr float kDesignWidth = 768.f;
constexpr float kDesignHeight = 1024.f;
// Where a dismissed pop-up's nodes go: beyond any touch.
constexpr engine::Vec2 kOutOfSight{10000.f, 10000.f};

}  // namespace

std::shared_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
  auto popup = engine::make<Exit_PopUp_Ad_View>();
  if (!popup->init()) return nullptr;
  return popup;
}

bool Exit_PopUp_Ad_View::init() {
  window_ = engine::Director::getInstance().getVisibleSize();
  sx_ = window_.width / kDesignWidth;
  sy_ = window_.height / kDesignHeight;
  open_check = 1;

  Crosslyn::hideIconAd();
  Crosslyn::hideBannerAds();
  Crosslyn::rectangleBannerPostion = 1;
  Crosslyn::showRectangleBanner(Crosslyn::rectangleBannerPostion);
  Crosslyn::removeCrosslynRewardListener();

  const float row = 170.000183f * sy_ - 90.f;
  nodes_ = buildNodes(*this, {
      {.name = "backdrop", .image = "exit_popup_tranperent_bg.png",
       .position = {window_.width / 2.f, window_.height / 2.f}},
      {.name = "warning", .image = "all-changes-will-be-lost..png",
       .position = {382.999146f * sx_, 323.000122f * sy_ - 90.f}, .scale = sx_, .scaleY = sy_},
      {.name = "yes", .image = "yes.png", .position = {131.999313f * sx_, row}},
      {.name = "no", .image = "no.png", .position = {635.999023f * sx_, row}},
      {.name = "more", .image = "exit_moregames.png", .position = {386.999176f * sx_, row}},
  });
  // The buttons over the backdrop, which takes every other touch on the window.
  buttons_.add({.node = nodes_["yes"], .action = [this] { Yes_touchEvent(); }})
      .add({.node = nodes_["no"], .action = [this] { No_touchEvent(); }})
      .add({.node = nodes_["more"], .action = [this] { More_touchEvent(); }})
      .add({.node = nodes_["backdrop"], .action = [this] { touchEvent(); }});

  // Input is not paused with the engine, so this hears touches over the paused play screen. A
  // touch is taken only where the pop-up's nodes are: once they are out of sight the game
  // beneath has its touches back.
  engine::TouchListener listener;
  listener.onBegan = [this](const engine::Touch& t) {
    const Button* hit = buttons_.hit(t.location);
    if (!hit) return false;
    pressTableButton(*hit, TouchLock{});
    return true;
  };
  engine::Director::getInstance().getEventDispatcher().addTouchListener(this, std::move(listener));
  return true;
}

void Exit_PopUp_Ad_View::Yes_touchEvent() {
  open_check = 0;
  auto& audio = engine::services().audio();
  audio.stopAllEffects();
  auto& director = engine::Director::getInstance();
  director.resume();
  Crosslyn::showInterstitialAds();
  Crosslyn::hideRectangleBanner();
  Crosslyn::hideBannerAds();
  Crosslyn::hideIconAd();
  audio.resumeAllEffects();
  audio.resumeBackgroundMusic();
  // The game in progress is abandoned: nothing of it is saved.
  if (auto level = createScreen("LevelScreen")) director.replaceScene(std::move(level));
}

void Exit_PopUp_Ad_View::No_touchEvent() {
  open_check = 0;
  auto& audio = engine::services().audio();
  audio.resumeAllEffects();
  audio.resumeBackgroundMusic();
  engine::Director::getInstance().resume();
  Crosslyn::showBannerAdsTop();
  Crosslyn::hideRectangleBanner();
  Crosslyn::hideIconAd();
  for (const char* name : {"backdrop", "warning", "yes", "no", "more"}) {
    nodes_[name]->setPosition(kOutOfSight);
  }
  dismissed_ = true;
}

void Exit_PopUp_Ad_View::More_touchEvent() { Crosslyn::showMoreApps(); }

nlohmann::json Exit_PopUp_Ad_View::fields() const {
  return {{"open_check", open_check}, {"dismissed", dismissed_}};
}

bool ExitPopupScreen::init() {
  auto popup = Exit_PopUp_Ad_View::create();
  if (!popup) return false;
  popup_ = popup.get();
  addChild(std::move(popup), Exit_PopUp_Ad_View::kZOrder);
  return true;
}

nlohmann::json ExitPopupScreen::screenFields() const { return popup_->fields(); }

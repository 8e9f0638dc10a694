/*
 * Runs a timed loading bar that leads to the main menu. buildEntryLoading lays out the nodes and
 * starts the title animation, whose last step starts two schedules: a tick that moves the bar and
 * the subclass's counter, and a check that swaps in a faster tick once an interstitial is loaded.
 * At 100 both stop and the menu opens. The play button can open it sooner through the same guarded
 * openMainMenu.
 */
#include "ads/entry_loading_screen.h"

#include "ads/ad_sponsor.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace {

// The bar's place in the layout (kx, ky units); the frame starts 1000 units left of it.
constexpr float kBarX = 387.071167f;
constexpr float kBarY = 300.138062f;
constexpr float kFrameSlideSeconds = 0.5f;
constexpr double kTitleWait = 1.0;
constexpr double kTitleStep = 0.5;

}  // namespace

EntryLoadingLayout EntryLoadingLayout::current() {
  EntryLoadingLayout l;
  l.factors = currentScaleFactors();
  l.win = engine::Director::getInstance().getVisibleSize();
  const engine::Vec2 k = l.factors.artFactors(l.win);
  l.kx = k.x;
  l.ky = k.y;
  return l;
}

void EntryLoadingScreen::buildEntryLoading(ButtonSound buttonSound) {
  // Stored before any node is built, because a subclass's buildPercent reads it through layout().
  layout_ = EntryLoadingLayout::current();
  const EntryLoadingLayout& l = layout_;
  const float s = l.factors.S;
  const engine::Size design = l.factors.design;
  nodes_ = buildNodes(*this, {
      {.name = "background", .image = "QRLS_BG.png",
       .position = {design.width / 2, design.height / 2}, .scale = s, .scaleY = 1.7f},
      {.name = "title", .image = "QRLS_Title.png", .position = l.at(396.28714f, 817.511108f),
       .scale = s},
      {.name = "barFrame", .image = "QRLS_Pro_1.png",
       .position = {l.win.width / 1024.f * kBarX - 1000.f, l.ky * kBarY}, .scale = s},
  });

  auto bar = engine::ProgressBar::create(engine::Sprite::create("QRLS_Pro_2.png"));
  // A midpoint on the left edge and a change rate along x only make the bar grow from left to
  // right at full height.
  bar->setMidpoint({0.f, 0.5f});
  bar->setBarChangeRate({1.f, 0.f});
  bar->setPosition(l.at(kBarX, kBarY));
  bar->setPercentage(0.f);
  bar->setName("bar");
  // A raw pointer for tick to use; it is valid only as long as the bar stays a child of this
  // screen.
  bar_ = bar.get();
  addChild(bar);
  nodes_.put("bar", bar_);
  buildPercent();

  const engine::Size screen = screenSize;
  buildNodes(*this, std::initializer_list<NodeRow>{
      {.name = "play", .image = "QRLS_Play_Btn.png",
       .position = {367.f * screen.width / design.width, -200.f * screen.height / design.height},
       .scale = s},
      {.name = "more", .image = "QRLS_More_Btn.png",
       .position = {l.kx * 693.246948f + 1000.f, l.ky * 72.923752f}, .scale = 1.2f * s},
  }, nodes_);

  namespace act = engine::act;
  // The target is the bar's own position, so frame and bar line up when the slide ends.
  nodes_["barFrame"]->runAction(act::ease(act::moveTo(kFrameSlideSeconds, l.at(kBarX, kBarY)),
                                           engine::EaseCurve::BackInOut));
  const float wide = l.win.width / 768.f;
  const float tall = l.win.height / 1024.f;
  // startLoading runs after 1 + 3 * 0.5 = 2.5 s, so no percent is counted before the title has
  // finished folding.
  nodes_["title"]->runAction(act::sequence({
      act::wait(kTitleWait),
      act::scaleTo(kTitleStep, wide, tall),
      act::scaleTo(kTitleStep, 0.f, tall),
      act::scaleTo(kTitleStep, wide, tall),
      act::callFunc([this] { startLoading(); }),
  }));

  // The sound is copied into the first button and moved into the second, so the move has to stay
  // in the last add.
  buttons_
      .add({.node = nodes_["play"], .sound = buttonSound,
            .action = [this] {
              Crosslyn::ShowOverlayAD();
              openMainMenu();
            }})
      .add({.node = nodes_["more"], .sound = std::move(buttonSound),
            .action = [] { Crosslyn::showMoreApps(); }});
  listenForTouches();
  listenForBackKey();
}

nlohmann::json EntryLoadingScreen::screenFields() const {
  return {{"percent", percent_}, {"fastLoading", fastLoading_}};
}

void EntryLoadingScreen::startLoading() {
  // The tick first: when both fall due in one frame, the check sees the percent just reached.
  schedule([this](float) { tick(); }, kTickKey, kSlowTickSeconds);
  schedule([this](float) { checkInterstitial(); }, kAdCheckKey, kAdCheckSeconds);
}

void EntryLoadingScreen::checkInterstitial() {
  if (!Crosslyn::isInterstitalADLoaded()) return;
  unschedule(kAdCheckKey);
  // The slow tick is removed before its key is used again for the fast one. percent_ is kept, so
  // the bar goes on from where it stands: from 10 percent, the other 90 ticks take 4.5 s instead
  // of 54 s.
  unschedule(kTickKey);
  fastLoading_ = true;
  schedule([this](float) { tick(); }, kTickKey, kFastTickSeconds);
}

void EntryLoadingScreen::tick() {
  ++percent_;
  bar_->setPercentage(static_cast<float>(percent_));
  showPercent(percent_);
  if (percent_ >= 100) finishLoading();
}

void EntryLoadingScreen::finishLoading() {
  // Both schedules stop first. If the menu cannot be created this screen stays up, and a tick left
  // running would count past 100 and finish again.
  unschedule(kTickKey);
  unschedule(kAdCheckKey);
  hidePercent();
  AdSponsor::AppOpenMethod();
  // The rating is asked for from the second launch on.
  if (NativeBridge::GetUserDefaultBool("FirstTimeRateUs")) {
    // LoadingScreen::ChackAd reads this flag and then opens the rating pop-up.
    RateUsManage = true;
  } else {
    NativeBridge::SetUserDefaultBool("FirstTimeRateUs", true);
  }
  openMainMenu();
}

void EntryLoadingScreen::openMainMenu() {
  if (leaving_) return;
  auto menu = createScreen("MainScreen");
  if (!menu) return;
  // Set only once a menu exists, so a failed createScreen does not block a later call.
  leaving_ = true;
  engine::Director::getInstance().replaceScene(std::move(menu));
}

void EntryLoadingScreen::onTouchBegan(const engine::Touch& touch) {
  buttons_.dispatch(touch.location, touchLock_);
}

void EntryLoadingScreen::onBackKey() { engine::Director::getInstance().end(); }

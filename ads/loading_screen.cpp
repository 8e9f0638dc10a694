/*
 * Shows a looping picture for a few seconds, then opens the level screen. init reads the clock and
 * the saved ad time into globals and picks a variant from them; the picture's timed actions then
 * clear IscomeFromMS and call leave. A separate repeating check asks for the rating and counts its
 * ticks. The icon ad is placed through the host when one is loaded, and is hidden again on
 * leaving.
 */
#include "ads/loading_screen.h"

#include "ads/ad_sponsor.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/numbered_frames.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/services.h"
#include "engine/sprite.h"

namespace {

// Seconds on the screen: before IscomeFromMS is cleared, then before leaving.
constexpr double kAdVariantFirstWait = 1.0;
constexpr double kAdVariantSecondWait = 3.0;
constexpr double kNormalFirstWait = 2.0;
constexpr double kNormalSecondWait = 1.0;
// The icon ad, in design units.
constexpr float kIconAdX = 130.f;
constexpr float kIconAdY = 130.f;
constexpr float kIconAdSize = 100.f;

}  // namespace

LoadingScreen::Variant LoadingScreen::chooseVariant() {
  // Either condition settles on Normal before the times are compared; a set IscomeFromMS also
  // skips the connection query.
  if (IscomeFromMS || !NativeBridge::isInternetConnected()) return Variant::Normal;
  // The comparison is strict: a gap of exactly SECOND_AFTER_AD still gives Normal.
  return AdDisplayTime - AdCounter > SECOND_AFTER_AD ? Variant::Ad : Variant::Normal;
}

bool LoadingScreen::init() {
  Crosslyn::showInterstitialAds();
  // Both banner kinds are taken down here; this class brings back only the top one, in ChackAd, if
  // the screen stays long enough.
  Crosslyn::hideBannerAds();
  Crosslyn::hideRectangleBanner();
  engine::services().analytics().logEvent("LoadingScreen");
  stopAllSoundEffects();

  const engine::Size screen = screenSize;
  const engine::Size view = ViewResolutionSize;
  const ScaleFactors f = currentScaleFactors();
  // Converts positions from screenSize units to view units. A view twice as wide as screenSize
  // gives vx = 2, so the background's x of 320 lands at 640.
  const float vx = view.width / screen.width;
  const float vy = view.height / screen.height;
  nodes_ = buildNodes(*this, {
      {.name = "background", .image = "lodingscreen.png", .position = {vx * 320.f, vy * 568.f}},
      {.name = "picture", .image = "Loading_Img_1.png",
       .position = {vx * 345.f, vy * 170.f + 100.f}},
  });

  // Both times are in whole seconds and must be set before chooseVariant, which reads them as
  // globals.
  AdDisplayTime = NativeBridge::getCurrentTime() / 1000;
  AdCounter = NativeBridge::GetUserDefaultInt("AdCounter");
  variant_ = chooseVariant();
  startPictureLoop();

  buildNodes(*this, std::initializer_list<NodeRow>{
      // Hangs below the bottom edge.
      {.name = "strip", .image = "DDBlack_Part.png", .position = {vx * 568.f, 0.f}, .z = 10,
       .anchor = {0.5f, 1.f}},
      {.name = "moreApps", .image = "More_button_Exit_Meet.png", .position = {313.2f, 99.16f},
       .scale = 0.9f * f.S, .z = 50},
      {.name = "video", .image = "YoutubeButton.png", .position = {531.03f, 144.51f},
       .scale = 0.5f, .z = 12},
  }, nodes_);
  namespace act = engine::act;
  // The node starts at a plain 0.5; from then on the pulse runs between 0.6 and 0.5 times the
  // screen scale, one second a round.
  nodes_["video"]->runAction(act::repeatForever(act::sequence({
      act::scaleTo(0.5, 0.6f * f.S),
      act::scaleTo(0.5, 0.5f * f.S),
  })));

  addIconAd();

  schedule([this](float) { ChackAd(); }, kCheckKey, kCheckSeconds);
  buttons_
      .add({.node = nodes_["video"], .sound = ButtonSound::file("chat.mp3"),
            .action = [] {
              engine::services().analytics().logEvent("LoadingADYoutubeClick");
              AdSponsor::showVideoSponsorAds();
            }})
      .add({.node = nodes_["moreApps"], .sound = ButtonSound::file("coloring_selected.mp3"),
            .action = [] { Crosslyn::showMoreApps(); }});
  listenForTouches();
  return true;
}

void LoadingScreen::startPictureLoop() {
  namespace act = engine::act;
  const bool ad = variant_ == Variant::Ad;
  auto* picture = nodes_.sprite("picture");
  // The node was built with the normal picture, so the ad variant swaps in its own first image
  // before the loop starts.
  if (ad) picture->setTexture("Loading_Ads_Img_1.png");
  // The endless loop and the timed exit run as two separate actions. Joined in one sequence, the
  // loop of four 0.2 s frames would never finish and leave() would never be reached.
  picture->runAction(act::repeatForever(act::animate(numberedFrames(
      ad ? "Loading_Ads_Img_%d.png" : "Loading_Img_%d.png", 1, 4, kFrameSeconds))));
  // IscomeFromMS is cleared only after chooseVariant has read it; left set, it would force the
  // Normal variant on the next visit too.
  picture->runAction(act::sequence({
      act::wait(ad ? kAdVariantFirstWait : kNormalFirstWait),
      act::callFunc([] { IscomeFromMS = false; }),
      act::wait(ad ? kAdVariantSecondWait : kNormalSecondWait),
      act::callFunc([this] { leave(); }),
  }));
}

void LoadingScreen::addIconAd() {
  if (!Crosslyn::isIconADLoaded()) return;
  const ScaleFactors f = currentScaleFactors();
  buildNodes(*this, std::initializer_list<NodeRow>{
      {.name = "iconAdFrame", .image = "I_Ad_UI.png",
       .position = {f.SX * kIconAdX, f.SY * 110.f}, .scale = f.S},
  }, nodes_);
  if (!Crosslyn::isIconADLoaded()) return;
  // The icon sits higher by its share of the cross-promotion banner's height.
  const float banner = static_cast<float>(Crosslyn::getBannerHeight());
  Crosslyn::showIconAd(f.SX * kIconAdX,
                       f.SY * (kIconAdY - kIconAdY * banner / Device_Resosultion_Height),
                       kIconAdSize, kIconAdSize);
}

void LoadingScreen::ChackAd() {
  ++tickCounter_;
  // RateUsManage is not cleared here; rateAsked_ is what keeps the request to one per screen.
  if (RateUsManage && !rateAsked_) {
    rateAsked_ = true;
    AdSponsor::RateGame();
  }
  // At 1.5 s a tick, the usual stay of 3 or 4 s sees about two checks. This branch is for a screen
  // that stays open, as it does when leave() cannot create the level screen.
  if (tickCounter_ >= kLastCheck) {
    unschedule(kCheckKey);
    Crosslyn::showBannerAdsTop();
    Crosslyn::hideIconAd();
  }
}

void LoadingScreen::leave() {
  if (leaving_) return;
  // The icon was placed by a host call and is not a node of this scene, so replacing the scene
  // does not by itself take it away.
  Crosslyn::hideIconAd();
  auto level = createScreen("LevelScreen");
  if (!level) return;
  // Set only after the level screen has been created, so a failed attempt leaves the way open for
  // another call.
  leaving_ = true;
  engine::Director::getInstance().replaceScene(std::move(level));
}

nlohmann::json LoadingScreen::screenFields() const {
  return {{"tickCounter", tickCounter_},
          {"rateAsked", rateAsked_},
          {"variant", variant_ == Variant::Ad ? "ad" : "normal"}};
}

void LoadingScreen::onTouchBegan(const engine::Touch& touch) {
  buttons_.dispatch(touch.location, touchLock_);
}

/*
 * Builds the title screen, plays its entrance and hands over to the level screen. init makes the
 * nodes first, because the entrance, the touch lock and the button tables all look them up by name
 * in the shared node set. The entrance is a chain of actions in which the last girl's arrival
 * brings in the play button. A touch passes the lock, then goes to the more-apps table and on to
 * the main one. Pressing play switches input off for the whole game and replaces the scene after a
 * short wait.
 */
#include "menus/main_screen.h"

#include "ads/ad_sponsor.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "app/saved_globals.h"
#include "engine/actions.h"
#include "engine/analytics.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/services.h"
#include "engine/sprite.h"

namespace {

// The girls wait this far beyond the sides and slide in.
constexpr float kOffstage = 1000.f;
// The volume stored for effects when sound is on; when it is off, 0 is stored instead.
constexpr float kEffectsOnVolume = 0.7f;

// The parent owns the particles, so the returned pointer is good only as long as they stay its
// child. They are added stopped; viewStart starts the glow and the halo, and the press on play
// resets the burst.
engine::ParticleSystem* addStoppedParticles(engine::Node& parent, const char* file, engine::Vec2 at,
                                            float scale, int z = 0) {
  auto particles = engine::ParticleSystem::create(file);
  particles->setPosition(at);
  particles->setScale(scale);
  particles->stop();
  // Taken before the move, which leaves `particles` empty.
  engine::ParticleSystem* raw = particles.get();
  parent.addChild(std::move(particles), z);
  return raw;
}

}  // namespace

bool MainScreen::init() {
  f_ = currentScaleFactors();
  logScreen("MainScreen", "MainScreen");
  // These three calls clear advertising left by the screen before. buildIconAd may show the icon
  // ad again further down.
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::hideBannerAds();
  Crosslyn::hideIconAd();
  applyEffectVolume();
  IscomeFromMS = true;

  buildMainLayer();
  // The lock is tied to the "bg" node, so buildMainLayer has to run first. The 2.5 seconds armed
  // next outlast the play button's arrival, which viewStart completes after 1.8.
  lockTouchesOn(nodes_["bg"]);
  touchLock_.arm(kEntranceLock);
  // This node is a child of the screen itself, not of "main", so it does not share that layer's
  // position or scale.
  buildNodes(*this,
             {{.name = "moreApps", .image = "More_button_Exit_Meet.png",
                                             .position = {283.2f, 99.16f}, .scale = f_.S * 0.8f,
                                             .z = 50}},
             nodes_);
  buildIconAd();
  buildVideoButton();
  // Needs the title, the girls, the play button and the particles, all made by buildMainLayer.
  viewStart();
  scheduleOnce([this](float) { LoadBgMusic(); }, "LoadBgMusic", kMusicDelay);

  // Turns the design x of 320 into view units. With a screenSize width of 640 and a view 1280 wide
  // this gives 640, the middle. The band's anchor is its bottom edge and it stands at the view's
  // full height, so it lies just above the top.
  const float bandX = ViewResolutionSize.width / screenSize.width * 320.f;
  buildNodes(*this,
             {{.name = "topBand", .image = "DDBlack_Part.png",
                                             .position = {bandX, ViewResolutionSize.height},
                                             .z = 10, .anchor = {0.5f, 0.f}}},
             nodes_);
  nodes_["topBand"]->setGlobalZOrder(10.f);

  buildButtons();
  listenForTouches();
  // The dispatcher belongs to the director and outlives a screen, so a screen that was left with
  // input off would otherwise pass that state on to this one.
  engine::Director::getInstance().getEventDispatcher().setEnabled(true);
  listenForBackKey();
  return true;
}

void MainScreen::applyEffectVolume() {
  // Written to the store and then read back, so the global used below holds what the store
  // returns.
  writeSaved({{"SFXSound", isSoundOn ? kEffectsOnVolume : 0.f}});
  SFXSound = NativeBridge::GetUserDefaultFloat("SFXSound");
  engine::services().audio().setEffectsVolume(isSoundOn ? SFXSound : 0.f);
}

void MainScreen::buildMainLayer() {
  const float U = f_.S;
  // This call replaces nodes_; the later ones are handed nodes_ and add to it. The building is
  // split so that the particles join their parent between the pictures: backdrop, glow, girls and
  // title, halo, play button.
  nodes_ = buildNodes(*this, {
      {.name = "main", .position = {GameLayerPositionX, GameLayerPositionY}, .scale = U, .z = 0},
      {.name = "bg", .image = "MS_BG.png", .parent = "main", .position = f_.fit(320, 568), .scale = U},
  });
  engine::Node& main = *nodes_["main"];
  titleGlow_ = addStoppedParticles(main, "TitleBackPartical.plist", f_.fit(370, 990), U);
  // The girls are shifted by kOffstage without scaling, and viewStart moves them by the same
  // constant, so they land exactly on the fitted place. A girl meant for x 606 at a fit of 1
  // starts at 1606.
  buildNodes(*this, {
      {.name = "girl3", .image = "MS_Girl_3.png", .parent = "main",
       .position = f_.fit(606, 678) + engine::Vec2{kOffstage, 0}, .scale = U},
      {.name = "girl2", .image = "MS_Girl_2.png", .parent = "main",
       .position = f_.fit(265, 358) - engine::Vec2{kOffstage, 0}, .scale = U},
      {.name = "girl1", .image = "MS_Girl_1.png", .parent = "main",
       .position = f_.fit(57, 360) - engine::Vec2{kOffstage, 0}, .scale = U},
      {.name = "title", .image = "MS_Title.png", .parent = "main", .position = f_.fit(370, 990),
       .scale = 0.f},
  }, nodes_);
  playHalo_ = addStoppedParticles(main, "PlayBtnBackPartical.plist", f_.fit(515, 535), 1.f);
  buildNodes(*this, {
      {.name = "play", .image = "MS_Play.png", .parent = "main", .position = f_.fit(515, 535),
       .scale = 0.f},
  }, nodes_);
  // Placed from the play button's own position, so moving the button moves the burst along. The z
  // of 20 is above the 0 that the glow and the halo get by default.
  playBurst_ = addStoppedParticles(main, "PlayBtnParticle.plist", nodes_["play"]->getPosition(), U, 20);
}

void MainScreen::buildIconAd() {
  // Without a loaded ad no "iconAd" node is made and iconAdShown_ keeps its false, so other code
  // must not count on the node being there.
  if (!Crosslyn::isIconADLoaded()) {
    Crosslyn::hideIconAd();
    return;
  }
  buildNodes(*this, {
      {.name = "iconAd", .image = "I_Ad_UI.png", .position = {91.2f, 103.66f}, .scale = f_.SX,
       .scaleY = f_.SY, .z = 50},
  }, nodes_);
  // One beat lasts a second: half a second to S, half a second to 0.9 S. The first step also evens
  // out the separate x and y scales the node was built with.
  nodes_["iconAd"]->runAction(engine::act::repeatForever(engine::act::sequence(
      {engine::act::scaleTo(0.5, f_.S), engine::act::scaleTo(0.5, f_.S * 0.9f)})));
  // The SDK is asked again: the ad may have gone in between.
  iconAdShown_ = Crosslyn::isIconADLoaded();
  if (iconAdShown_) {
    Crosslyn::showIconAd(91.2f * f_.SX, 113.66f * f_.SY, 100.f, 100.f);
  } else {
    Crosslyn::hideIconAd();
  }
}

void MainScreen::buildVideoButton() {
  buildNodes(*this, {
      {.name = "video", .image = "YoutubeButton.png", .parent = "main", .position = f_.fit(542, 81),
       .scale = 0.5f, .z = 12},
  }, nodes_);
  // Pulses between 0.6 and 0.5 of S, a full beat each second, for as long as the node lives.
  nodes_["video"]->runAction(engine::act::repeatForever(engine::act::sequence(
      {engine::act::scaleTo(0.5, f_.S * 0.6f), engine::act::scaleTo(0.5, f_.S * 0.5f)})));
}

void MainScreen::viewStart() {
  using namespace engine::act;
  const float U = f_.S;
  engine::Node* title = nodes_["title"];
  // The growth takes 0.6 seconds and the fade 0.8, and the group ends with the longer one, so the
  // glow starts at 0.8. The loop then lasts 4.8 seconds: 3 of rest and three beats of 0.6.
  title->runAction(sequence({
      spawn({ease(scaleTo(0.6, 1.f), engine::EaseCurve::ElasticOut, 0.3f), fadeTo(0.8, 255)}),
      callFunc([this, title] {
        titleGlow_->start();
        title->runAction(repeatForever(sequence(
            {wait(3.0), repeat(sequence({scaleTo(0.3, 1.1f), scaleTo(0.3, 1.f)}), 3)})));
      }),
  }));
  nodes_["girl2"]->runAction(ease(moveBy(0.5, {kOffstage, 0}), engine::EaseCurve::BackOut));
  nodes_["girl1"]->runAction(ease(moveBy(1.0, {kOffstage, 0}), engine::EaseCurve::BackOut));
  engine::Node* play = nodes_["play"];
  // Captures by value because it runs long after viewStart has returned and its locals are gone.
  // The loop it starts takes 7 seconds: 1 of rest, 3 of turning and three beats of 1.
  auto playArrived = [this, play, U] {
    playHalo_->start();
    playSoundEffect("Tool Entry & Exit 1.mp3");
    play->runAction(repeatForever(sequence({
        wait(1.0), rotateTo(3.0, 720.f),
        repeat(sequence({scaleTo(0.5, U * 1.2f), scaleTo(0.5, U)}), 3)})));
  };
  // This girl's sequence also times the play button: 0.5 seconds to slide in, 0.5 of rest, 0.8 for
  // the button to grow, then playArrived at 1.8.
  nodes_["girl3"]->runAction(sequence({
      ease(moveBy(0.5, {-kOffstage, 0}), engine::EaseCurve::BackOut),
      wait(0.5),
      callFunc([play, U, playArrived] {
        playSoundEffect("Tool Entry & Exit 1.mp3");
        play->runAction(sequence({ease(scaleTo(0.8, U), engine::EaseCurve::ElasticOut, 0.3f), callFunc(playArrived)}));
      }),
  }));
}

void MainScreen::LoadBgMusic() {
  // The flag reads the other way round from its name: true means the music has been started. It is
  // a global, so building this screen again does not restart the track.
  if (isFirstTime) return;
  isFirstTime = true;
  startMusicTrack("CollegeMusicSoun.mp3", {.stopLast = false, .volumeAlways = true});
}

void MainScreen::buildButtons() {
  moreApps_.add({.node = nodes_["moreApps"], .sound = ButtonSound::file("tap.mp3"),
                 .action = [] { Crosslyn::showMoreApps(); }});
  buttons_.add({.node = nodes_["video"], .sound = ButtonSound::file("chat.mp3"),
                .atPress = [] { engine::services().analytics().logEvent("MainScreenYoutubeClick"); },
                .action = [] { AdSponsor::showVideoSponsorAds(); }});
  const float U = f_.S;
  buttons_.add({.node = nodes_["play"], .sound = ButtonSound::file("Sparkle_4.mp3"),
                .atPress = [this] {
                  // Nothing answers again until the level screen switches input back on.
                  engine::Director::getInstance().getEventDispatcher().setEnabled(false);
                  // Cancels this screen's timers, so that none fires while the scene is being
                  // replaced.
                  unscheduleAll();
                  playBurst_->resetSystem();
                  leaving_ = true;
                },
                .press = Press::squeezeTo(U * 0.9f, 0.2, U),
                .action = [this] {
                  // Runs once the squeeze is done, so the half second here comes on top of the
                  // press animation and gives the burst time to show.
                  nodes_["play"]->runAction(engine::act::sequence(
                      {engine::act::wait(0.5), engine::act::callFunc([] {
                         if (auto next = createScreen("LevelScreen"))
                           engine::Director::getInstance().replaceScene(std::move(next));
                       })}));
                },
                // Input is off from the press on, but the level screen switches it on when it is
                // built, a frame before it replaces this one: a touch in that frame must not
                // press play again.
                .counts = [this](const engine::Node&) { return !leaving_; }});
}

void MainScreen::notePoint(const engine::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.location); }

void MainScreen::onTouchBegan(const engine::Touch& touch) {
  // A touch that begins under the lock is dropped, not kept for later.
  if (touchLock_.isLocked()) return;
  notePoint(touch);
  // Both tables are given the touch's own location. touchPoint_ plays no part in finding a button;
  // it is only reported by screenFields.
  moreApps_.dispatch(touch.location, touchLock_);
  buttons_.dispatch(touch.location, touchLock_);
}

void MainScreen::onTouchMoved(const engine::Touch& touch) {
  // The lock is tested afresh for each event, so a touch that began under the lock can still be
  // noted once the lock has run out.
  if (!touchLock_.isLocked()) notePoint(touch);
}

void MainScreen::onTouchEnded(const engine::Touch& touch) {
  if (!touchLock_.isLocked()) notePoint(touch);
}

void MainScreen::onBackKey() { NativeBridge::ExitGame(); }

nlohmann::json MainScreen::screenFields() const {
  return {{"inputLocked", touchLock_.isLocked()},
          {"touchPoint", {touchPoint_.x, touchPoint_.y}},
          {"iconAdShown", iconAdShown_},
          {"leaving", leaving_}};
}

std::vector<const engine::Node*> MainScreen::liveButtons() const {
  // Listed in the order in which onTouchBegan asks the tables.
  std::vector<const engine::Node*> out = moreApps_.liveNodes();
  buttons_.appendLiveNodes(out);
  return out;
}

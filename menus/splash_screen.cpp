/*
 * Plays the intro by itself and then moves on to the main menu. init works out the stretch
 * factors, places everything and starts the title's sequence; each stage then launches the next,
 * from the title to the icon and the closing wait, and the last one replaces the scene. The stages
 * share the node set, the two sparkle pointers and two flags that only report progress. No touch
 * can shorten the chain, so its length is the sum of its waits.
 */
#include "menus/splash_screen.h"

#include <string>
#include <vector>

#include "app/file_name_format.h"
#include "app/game_globals.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

// The title starts this far below its place, the icon 300 below its own.
constexpr float kTitleDrop = 1000.f;
constexpr float kIconDrop = 300.f;
// The icon overshoots its landing place by this much before it settles.
constexpr float kIconRise = 50.f;
constexpr float kJumpHeight = 50.f;
// Below the title's 5, so the icon stays behind the title even after it has been raised.
constexpr int kIconLandedZ = 3;

}  // namespace

// Uses the factors that init sets first; before that both are 1. With vx_ at 1.5, a design x of
// 320 becomes 480.
engine::Vec2 SplashScreen::at(float x, float y) const { return {vx_ * x, vy_ * y}; }

bool SplashScreen::init() {
  vx_ = ViewResolutionSize.width / screenSize.width;
  vy_ = ViewResolutionSize.height / screenSize.height;
  const float u = currentScaleFactors().S;
  nodes_ = buildNodes(*this, {
      {.name = "bg", .image = "SplashScreen.png", .position = at(320, 568), .scale = u},
      {.name = "icon", .image = "SplashScreen_Icon_1.png",
       .position = at(323, 638) - engine::Vec2{0.f, kIconDrop}, .scale = u},
  });
  // The files are numbered from 1, the array from 0. Both effects sit stopped at the title's final
  // x and y until the title lands there.
  for (int i = 0; i < 2; ++i) {
    auto sparkles =
        engine::ParticleSystem::create(formatFileName("SplashParticle_%d.plist", i + 1));
    sparkles->setPosition(at(318, 544));
    sparkles->stop();
    // Taken before ownership moves to the screen on the next line.
    sparkles_[i] = sparkles.get();
    addChild(std::move(sparkles), 0);
  }
  buildNodes(*this, std::vector<NodeRow>{
      {.name = "decoration", .image = "SplashScreen_DummpPart.png", .position = at(273, 336),
       .scale = u},
      {.name = "title", .image = "SplashScreen_Acc_Text.png",
       .position = at(320, 544) - engine::Vec2{0.f, kTitleDrop}, .scale = u, .z = 5},
  }, nodes_);

  lockTouchesOn(nodes_["bg"]);
  touchLock_.arm(1.2);
  startIntro();
  // Touches are taken and change nothing.
  listenForTouches();
  engine::Director::getInstance().getEventDispatcher().setEnabled(true);
  return true;
}

void SplashScreen::startIntro() {
  using namespace engine::act;
  // Counted from the start: the sound at 0.5 seconds, the title in place with sparkles at 1.5,
  // three squashes of 0.15 until 1.95, then the icon. The timer set there adds 0.1, setPackageName
  // 3.0 and CallMethod 1.0, which makes 6.05.
  nodes_["title"]->runAction(sequence({
      wait(0.5),
      callFunc([] { playSoundEffect("NewExtrySFX.mp3"); }),
      ease(moveTo(1.0, at(320, 544)), engine::EaseCurve::ExpoOut),
      callFunc([this] {
        for (engine::ParticleSystem* s : sparkles_) s->start();
        sparklesStarted_ = true;
        playSoundEffect("SplashEntery_2.mp3");
      }),
      scaleTo(0.15, 0.98f, 1.05f),
      scaleTo(0.15, 1.05f, 0.98f),
      scaleTo(0.15, 1.f, 1.f),
      callFunc([this] {
        playSoundEffect("SplashEntery_2.mp3");
        jumpIcon();
        scheduleOnce([this](float) { setPackageName(); }, "setPackageName", 0.1f);
      }),
  }));
}

void SplashScreen::jumpIcon() {
  using namespace engine::act;
  engine::Node* icon = nodes_["icon"];
  const engine::Vec2 landing = at(323, 638);
  // With a vertical factor of 1 the icon rises from y 338 to 688, settles at 638 and then jumps 50
  // on the spot. This takes 1.3 seconds, well inside the closing wait.
  icon->runAction(sequence({
      ease(moveTo(0.5, landing + engine::Vec2{0.f, kIconRise}), engine::EaseCurve::BackOut),
      moveTo(0.3, landing),
      // The second picture only once the icon has landed, before its jump.
      callFunc([this, icon] {
        reorderChild(icon, kIconLandedZ);
        nodes_.sprite("icon")->setTexture("SplashScreen_Icon_2.png");
      }),
      jumpBy(0.5, {0.f, 0.f}, kJumpHeight, 1),
  }));
}

void SplashScreen::setPackageName() {
  using namespace engine::act;
  runAction(sequence({
      wait(3.0),
      callFunc([this] {
        // Set when the final timer is started, a second before the scene changes.
        waitingForMenu_ = true;
        scheduleOnce([this](float) { CallMethod(); }, "CallMethod", 1.0f);
      }),
  }));
}

void SplashScreen::CallMethod() {
  // Without a menu the intro stays on screen, as replaceScene is not called.
  if (auto menu = createScreen("MainScreen")) {
    engine::Director::getInstance().replaceScene(std::move(menu));
  }
}

nlohmann::json SplashScreen::screenFields() const {
  // The icon's file name tells whether it has landed, since the picture is changed at that moment.
  return {{"sparklesStarted", sparklesStarted_},
          {"icon", nodes_.sprite("icon")->getFileName()},
          {"waitingForMenu", waitingForMenu_}};
}

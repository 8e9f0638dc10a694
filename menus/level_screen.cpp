/*
 * Runs the level-choice hub. init builds the nodes, then the button tables that point at them, and
 * only then listens for touches. The build steps share nodes_, so a step that names a parent must
 * follow the one that made it. A touch passes touchLock_ and goes to router_, which finds the
 * button; a panel's button leads to startGame and, after a short animation, to openGame, which
 * replaces the scene. Beside this, viewStart plays the entrance and hands over to LevelEffect,
 * which starts its own next cycle.
 */
#include "menus/level_screen.h"

#include <string>

#include "ads/crosslyn.h"
#include "app/file_name_format.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "app/top_bar.h"
#include "engine/actions.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/sprite.h"

namespace {


// The girls' slide into their panels: delay, horizontal distance.
struct GirlEntry {
  const char* name;
  double delay;
  // Added to the x the girl was built at, in her panel's coordinates: girl1 goes from -533 to 267,
  // girl2 from 1419 to 619.
  float dx;
};
constexpr GirlEntry kGirlEntries[] = {
    {"girl1", 0.0, 800.f}, {"girl2", 0.3, -800.f}, {"girl3", 0.6, 1000.f},
    {"girl4", 0.0, 800.f}, {"girl5", 0.3, -800.f},
};

}  // namespace

// Bases are built in declaration order, so the Screen part already exists when *this is handed
// over, but LevelScreen's own fields do not yet.
LevelScreen::LevelScreen() : RewardVideoScreen(*this, /*needsNetwork=*/true) {}

bool LevelScreen::init() {
  // Read first, because the build steps below take their scales and fitted positions from f_.
  f_ = currentScaleFactors();
  Playsingal = false;
  IscomeFromMS = false;
  logScreen("LevelScreen", "LevelScreen");
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::hideBannerAds();
  Crosslyn::hideIconAd();
  // The screens before this one leave many images behind; the renderer lets them go.
  engine::services().assets().releaseCachedImages();

  buildMainLayer();
  buildTopBar();
  buildSettingsPopup();
  buildNodes(*this, {{.name = "moreApps", .image = "More_button_Exit_Meet.png",
                      .parent = "topBar", .position = {150, 30}, .scale = f_.S * 0.55f, .z = 50}},
             nodes_);
  buildIconAd();
  MoreCoinPopupCreate();
  viewStart();
  // Converts x = 320 from screenSize units to view units: a view 768 wide with a screenSize width
  // of 640 gives 384, the middle of the view.
  const float bandX = ViewResolutionSize.width / screenSize.width * 320.f;
  // Anchored by its top edge at y = 0, so the band hangs downwards from that line.
  buildNodes(*this, {{.name = "bottomBand", .image = "DDBlack_Part.png", .position = {bandX, 0},
                      .z = 10, .anchor = {0.5f, 1.f}}},
             nodes_);

  // The tables hold node pointers looked up by name, so every node they use must be built by now.
  buildButtons();
  // Comes after buildButtons, which sets rateButtons_, the table that is filled when the rate
  // pop-up is built.
  checkRate();
  listenForTouches();
  // The dispatcher belongs to the director and outlives any one screen, so a disabled state left
  // by an earlier screen would otherwise carry over.
  engine::Director::getInstance().getEventDispatcher().setEnabled(true);
  return true;
}

void LevelScreen::buildMainLayer() {
  const float U = f_.S;
  // This assignment replaces the whole set, while later steps pass nodes_ in to add to it, so it
  // must run first. The girls beside their panels, the line at scale 0 and the hidden versus mark
  // at 1.5 are the starting poses viewStart animates from.
  nodes_ = buildNodes(*this, {
      {.name = "main", .position = {GameLayerPositionX, GameLayerPositionY}, .scale = U, .z = 2},
      {.name = "bg", .image = "LS_BG.png", .parent = "main", .position = f_.fit(320, 568)},
      {.name = "single", .image = "LS_Level_1.png", .parent = "main", .position = f_.fit(310, 902),
       .scale = U},
      {.name = "battle", .image = "LS_Level_2.png", .parent = "main", .position = f_.fit(330, 328),
       .scale = U},
      {.name = "girl1", .image = "LevelGirls_1.png", .parent = "single", .position = {-533, 200}},
      {.name = "girl2", .image = "LevelGirls_2.png", .parent = "single", .position = {1419, 200}},
      {.name = "girl3", .image = "LevelGirls_3.png", .parent = "single", .position = {-537, 200}},
      {.name = "girl4", .image = "LevelGirls_4.png", .parent = "battle", .position = {-570, 215}},
      {.name = "girl5", .image = "LevelGirls_5.png", .parent = "battle", .position = {1397, 213}},
      {.name = "line", .image = "LevelLine.png", .parent = "battle", .position = {412, 222},
       .scale = 0.f},
      {.name = "versus", .image = "LevelLinevs.png", .parent = "battle", .position = {412, 222},
       .scale = 1.5f, .visible = false},
      {.name = "title", .image = "LevelTitleName.png", .parent = "main", .position = f_.fit(320, 315),
       .scale = U},
      // Inside the main layer and raised by GameLayerPositionY again: the bar keeps to the top
      // of a tall screen.
      topBarRow({.parent = "main", .position = {320 * f_.SX, GameLayerPositionY + 1098 * f_.SY}}, U),
  });
  lockTouchesOn(nodes_["bg"]);
}

void LevelScreen::buildTopBar() {
  const float U = f_.S;
  buildNodes(*this,
             topBarRows({.backImage = "BackBtn.png", .second = {"settingsBtn", "LS_SettingBtn.png"}}, U,
                        {{.name = "profile", .image = "LS_Profile.png", .parent = "topBar",
                          .position = {342, 30}, .scale = U}}),
             nodes_);
  // The avatar is centred on the profile picture's height, which is known only once that node
  // exists; hence the second buildNodes call.
  const float profileHalfHeight = nodes_["profile"]->getContentSize().height * 0.5f;
  buildNodes(*this, {
      {.name = "avatar", .image = avatarImage(AvatarSelected), .parent = "profile",
       .position = {25, profileHalfHeight}, .scale = 0.3f},
      {.name = "name", .text = NativeBridge::GetUserDefaultString("USERNAME"), .font = "FRAHV.TTF",
       .fontSize = 22, .parent = "profile", .position = {127, 24}},
  }, nodes_);
}

void LevelScreen::buildIconAd() {
  // Built 10000 above its shown place, so the frame stays out of view unless an ad is loaded; the
  // pulse runs either way.
  buildNodes(*this, {{.name = "iconAd", .image = "I_Ad_UI.png", .position = {80, 10110},
                      .scale = f_.SX, .scaleY = f_.SY, .z = 50}},
             nodes_);
  engine::Node* frame = nodes_["iconAd"];
  frame->runAction(engine::act::repeatForever(engine::act::sequence(
      {engine::act::scaleTo(0.5, f_.S), engine::act::scaleTo(0.5, f_.S * 0.9f)})));
  if (Crosslyn::isIconADLoaded()) {
    frame->setPosition(80, 110);
    Crosslyn::showIconAd(80 * f_.SX, 121 * f_.SY, 100, 100);
  } else {
    Crosslyn::hideIconAd();
  }
}

void LevelScreen::viewStart() {
  using namespace engine::act;
  playSoundEffect("NewEntrySFX.mp3");
  for (const GirlEntry& g : kGirlEntries) {
    engine::Node* girl = nodes_[g.name];
    // The target is relative to where the girl stands now, so running the entrance twice would
    // carry her dx too far.
    const engine::Vec2 to = girl->getPosition() + engine::Vec2{g.dx, 0};
    girl->runAction(sequence({wait(g.delay), ease(moveTo(0.5, to), engine::EaseCurve::ElasticOut, 0.3f)}));
  }
  const float U = f_.S;
  engine::Node* versus = nodes_["versus"];
  nodes_["line"]->runAction(sequence({
      wait(0.5), scaleTo(0.3, U), callFunc([this, versus, U] {
        versus->setVisible(true);
        versus->runAction(sequence({scaleTo(0.3, U), callFunc([this] {
                                      // Scheduled under a key, so that startGame can cancel it by
                                      // name while it is still waiting.
                                      scheduleOnce([this](float) { LevelEffect(); }, "LevelEffect", 1.f);
                                    })}));
      }),
  }));
}

// Each cycle draws its group at random, so the same one may come up twice running. The three nodes
// start 0.2 s apart and each pulse lasts 0.4 s, so neighbours overlap and the cycle takes 0.8 s.
void LevelScreen::LevelEffect() {
  using namespace engine::act;
  const int k = engine::rng().uniform(1, 2);
  const float U = f_.S;
  auto pulse = [U](double delay) {
    return std::vector<engine::ActionPtr>{wait(delay), scaleTo(0.2, U * 1.1f), scaleTo(0.2, U)};
  };
  const char* first = k == 1 ? "girl1" : "girl4";
  const char* second = k == 1 ? "girl3" : "girl5";
  const char* last = k == 1 ? "girl2" : "versus";
  nodes_[first]->runAction(sequence(pulse(0.0)));
  nodes_[second]->runAction(sequence(pulse(0.2)));
  // Only the node that finishes last carries the callback. On all three, each would start a cycle
  // of its own and the cycles would multiply.
  std::vector<engine::ActionPtr> closing = pulse(0.4);
  closing.push_back(callFunc([this] { LevelEffect(); }));
  nodes_[last]->runAction(sequence(std::move(closing)));
  ++pulseCycles_;
  lastPulse_ = k;
}

void LevelScreen::buildButtons() {
  router_.always().add({.node = nodes_["moreApps"], .sound = ButtonSound::file("tap.mp3"),
                        .action = [] { Crosslyn::showMoreApps(); }});
  // The pop-ups in the order their branches are tried: rate, settings, more coins.
  rateButtons_ = &router_.popup([this] { return rate_.isOpen(); });
  buildSettingsButtons();
  buildMoreCoinButtons();

  const float U = f_.S;
  // Every entry here counts only while its node is opaque; startGame relies on this to shut both
  // panels.
  router_.main()
      .add({.node = nodes_["back"], .sound = ButtonSound::file("TapSFX2.mp3"), .lock = 1.0,
            .press = Press::squeezeTo(0.9f, 0.15),
            .action = [] {
              // If no menu screen can be made, this one simply stays up.
              if (auto menu = createScreen("MainScreen"))
                engine::Director::getInstance().replaceScene(std::move(menu));
            },
            .counts = When::opaque})
      .add({.node = nodes_["profile"], .sound = ButtonSound::file("TapSFX2.mp3"), .lock = 1.0,
            .press = Press::squeezeTo(U * 0.9f, 0.15, U), .action = [this] { openProfile(); },
            .counts = When::opaque})
      .add({.node = nodes_["settingsBtn"], .sound = ButtonSound::file("TapSFX5.mp3"), .lock = 1.0,
            .press = Press::squeezeTo(0.9f, 0.15), .action = [this] { SettingPopupOpn(); },
            .counts = When::opaque})
      .add({.node = nodes_[kTopBarCoinAdd], .sound = ButtonSound::file("TapSFX4.mp3"), .lock = 1.0,
            .press = Press::through({{0.98f, 1.05f, 0.15}, {1.05f, 0.98f, 0.15}, {1.f, 1.f, 0.2}}),
            .action = [this] { MoreCoinPopupOpn(); }, .counts = When::opaque})
      .add({.node = nodes_["single"], .sound = ButtonSound::file("TapSFX13.mp3"), .lock = 2.0,
            .action = [this] { startGame(1); }, .counts = When::opaque})
      .add({.node = nodes_["battle"], .sound = ButtonSound::file("TapSFX13.mp3"), .lock = 2.0,
            .action = [this] { startGame(2); }, .counts = When::opaque});
}

void LevelScreen::startGame(int mode) {
  using namespace engine::act;
  // Matters when a panel is tapped during the entrance, before the first pulse has begun.
  unschedule("LevelEffect");
  engine::Node* tapped = nodes_[mode == 1 ? "single" : "battle"];
  // Both panels are treated alike, not just the tapped one: an opacity of 254 out of 255 looks the
  // same but fails the opaque test, so neither can start a second game.
  for (engine::Node* panel : {nodes_["single"], nodes_["battle"]}) {
    panel->stopAllActions();
    panel->setScale(1.f);
    panel->setOpacity(kPanelStarting);
  }
  // Outlasts the 0.6 s animation below, so touches stay locked until openGame has run.
  touchLock_.arm(3.0);
  tapped->runAction(sequence({
      spawn({scaleTo(0.2, 1.f), tintTo(0.3, {180, 180, 180})}),
      spawn({scaleTo(0.2, 1.f), tintTo(0.3, {255, 255, 255})}),
      callFunc([this, mode] { openGame(mode); }),
  }));
  // Counts accepted taps, so it rises before openGame runs.
  ++gamesStarted_;
}

// Playsingal is set before the next screen is created, so it already holds while that screen
// builds. Any mode other than 1 goes to Battle_Connecting.
void LevelScreen::openGame(int mode) {
  Playsingal = mode == 1;
  Crosslyn::showInterstitialAds();
  Crosslyn::showBannerAdsTop();
  if (auto next = createScreen(mode == 1 ? "PlayArea" : "Battle_Connecting"))
    engine::Director::getInstance().replaceScene(std::move(next));
}

void LevelScreen::openProfile() {
  auto profile = createScreen("UserProfile");
  if (!profile) return;
  // Pushed rather than replaced, so this screen and its state wait beneath until the profile is
  // closed.
  engine::Director::getInstance().pushScene(std::move(profile));
  // Covered by the profile this screen is paused, so the refresh comes after it is closed.
  runAction(engine::act::sequence(
      {engine::act::wait(0.1), engine::act::callFunc([this] { refreshProfile(); })}));
}

// Updates the nodes buildTopBar made instead of rebuilding them, so the pointers held in the
// button tables stay valid.
void LevelScreen::refreshProfile() {
  nodes_.label("name")->setString(NativeBridge::GetUserDefaultString("USERNAME"));
  nodes_.sprite("avatar")->setTexture(avatarImage(AvatarSelected));
}

void LevelScreen::noteTouch(const engine::Touch& touch) {
  // Kept in this screen's own coordinates for the log and screenFields; the router gets the
  // untransformed location.
  touchPoint_ = convertToNodeSpace(touch.location);
}

void LevelScreen::onTouchBegan(const engine::Touch& touch) {
  // A touch during a lock is dropped whole: it is neither recorded nor dispatched.
  if (touchLock_.isLocked()) return;
  noteTouch(touch);
  // Buttons are dispatched at the start of a touch. The lock is passed along so that the button
  // hit can arm it for its own time.
  router_.dispatch(touch.location, touchLock_);
}

void LevelScreen::onTouchMoved(const engine::Touch& touch) {
  if (!touchLock_.isLocked()) noteTouch(touch);
}

// The press was already handled when the touch began, so the end only records and logs the last
// point.
void LevelScreen::onTouchEnded(const engine::Touch& touch) {
  if (touchLock_.isLocked()) return;
  noteTouch(touch);
  engine::debugLogf("Vec2(%0.2f,%0.2f)", touchPoint_.x, touchPoint_.y);
}

nlohmann::json LevelScreen::screenFields() const {
  // The outer pairs each begin with a string, so nlohmann::json makes an object of them; the two
  // floats of touchPoint become an array.
  return {{"settingsOpen", settings_.isOpen()},
          {"moreCoinsOpen", moreCoins_.isOpen()},
          {"rateOpen", rate_.isOpen()},
          {"inputLocked", touchLock_.isLocked()},
          {"touchPoint", {touchPoint_.x, touchPoint_.y}},
          {"pollingForReward", isPollingForReward()},
          {"pulseCycles", pulseCycles_},
          {"lastPulse", lastPulse_},
          {"gamesStarted", gamesStarted_}};
}

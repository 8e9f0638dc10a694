// The level screen's settings, rate and more-coins pop-ups.
#include <climits>
#include <string>

#include "app/game_application.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "app/saved_globals.h"
#include "app/top_bar.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "menus/level_screen.h"

namespace {

constexpr const char* kSwitchOn = "SettingSoundBtnON.png";
constexpr const char* kSwitchOff = "SettingSoundBtnOff.png";
constexpr const char* kOpenSound = "pop up Window open.mp3";
constexpr const char* kCloseSound = "pop up Window close.mp3";
// The settings and more-coins layers wait this far above their shown place.
constexpr float kParkedAbove = 1500.f;
// PopupSlide takes these motions: RatePopupOpen opens with the 0.5 second one, closeRatePopup
// dismisses with the 0.3 second one below.
constexpr PopupSlide::Motion kRateGrow{0.5, engine::EaseCurve::ElasticInOut, 0.3f};
// The 0.3 seconds here equal the wait in closeRatePopup before the backdrop removes itself, so
// both go together. Change the two values as a pair.
constexpr PopupSlide::Motion kRateShrink{0.3, engine::EaseCurve::ElasticInOut, 0.3f};
// The rate pop-up's backdrop: a dark colour layer at 1.5 times the pop-up's scale.
constexpr engine::Color4B kRateDimColour{10, 10, 10, 210};
constexpr float kRateDimScale = 1.5f;

// A function and not a constant, because the layer position is held in globals that are read when
// a pop-up is built.
engine::Vec2 shownPlace() { return {GameLayerPositionX, GameLayerPositionY}; }
// The x is the same as in shownPlace(), so the slide is purely vertical. With GameLayerPositionY
// at 0 the layer waits at y 1500.
engine::Vec2 parkedPlace() { return {GameLayerPositionX, GameLayerPositionY + kParkedAbove}; }

}  // namespace

// ---- settings ----

void LevelScreen::buildSettingsPopup() {
  // Every other node hangs under "settings", so moving that one layer moves the whole pop-up. The
  // switches take their picture from isSoundOn and isMusicOn once, here; afterwards flipSound and
  // flipMusic keep the pictures in step.
  const float U = f_.S;
  buildNodes(*this, {
      {.name = "settings", .position = parkedPlace(), .scale = U, .z = 5},
      {.name = "settingsDim", .image = "Transprant_Image.png", .parent = "settings",
       .position = f_.fit(320, 568), .opacity = 0},
      {.name = "settingsPanel", .image = "SettingPopup.png", .parent = "settings",
       .position = f_.fit(320, 593)},
      {.name = "soundSwitch", .image = isSoundOn ? kSwitchOn : kSwitchOff, .parent = "settings",
       .position = f_.fit(465, 675), .scale = U},
      {.name = "musicSwitch", .image = isMusicOn ? kSwitchOn : kSwitchOff, .parent = "settings",
       .position = f_.fit(465, 600), .scale = U},
      {.name = "settingsClose", .image = "BtnClose.png", .parent = "settings",
       .position = f_.fit(558, 762)},
  }, nodes_);
  // The layer has to exist before this line, since the slide keeps hold of the node it is to move
  // between the two places.
  settings_ = PopupSlide(nodes_["settings"], parkedPlace(), shownPlace());
}

void LevelScreen::SettingPopupOpn() {
  playSoundEffect(kOpenSound);
  // Holds touches back for 0.6 seconds, so that a second tap does not land on a pop-up that is
  // still on its way in.
  touchLock_.arm(0.6);
  engine::Node* dim = nodes_["settingsDim"];
  settings_.open(kPopupSlideIn, [dim] { dim->runAction(engine::act::fadeTo(0.5, 255)); });
}

// Runs after buildSettingsPopup, because the nodes are looked up by name here and their pointers
// are stored in the button rows. The group is tied to settings_.isOpen(), so the rows belong to
// the pop-up and not to the screen behind it.
void LevelScreen::buildSettingsButtons() {
  engine::Node* sound = nodes_["soundSwitch"];
  engine::Node* music = nodes_["musicSwitch"];
  router_.popup([this] { return settings_.isOpen(); })
      .add({.node = nodes_["settingsClose"], .sound = ButtonSound::file("TapSFX5.mp3"),
            .atPress = [this] { nodes_["settingsDim"]->runAction(engine::act::fadeTo(0.6, 0)); },
            .lock = 1.5, .press = Press::squeezeTo(0.8f, 0.3), .action = [this] { closeSettings(); }})
      .add({.node = sound, .sound = ButtonSound::tap(), .press = Press::squeeze(0.9f, 0.1),
            .action = [this, sound] { flipSound(*sound); }})
      .add({.node = music, .sound = ButtonSound::tap(), .press = Press::squeeze(0.9f, 0.1),
            .action = [this, music] { flipMusic(*music); }});
}

// Moves the layer only. The dim picture is faded by the close button at the press, before this
// runs as the button's action.
void LevelScreen::closeSettings() {
  playSoundEffect(kCloseSound);
  settings_.close(kPopupSlideOut);
}

// The new state is worked out once, before setSoundStatus is called, so the value sent and the
// picture shown cannot differ. With sound on, `on` is false, 0 is sent and the Off picture
// appears.
void LevelScreen::flipSound(engine::Node& sw) {
  const bool on = !isSoundOn;
  GameApplication::setSoundStatus(on ? 1.f : 0.f);
  // The cast is unchecked: the node passed in must be a sprite, as the switches are, being built
  // from an image.
  static_cast<engine::Sprite&>(sw).setTexture(on ? kSwitchOn : kSwitchOff);
}

// Same steps as flipSound, for the music flag. The two settings are independent, and neither flip
// touches the other's switch.
void LevelScreen::flipMusic(engine::Node& sw) {
  const bool on = !isMusicOn;
  GameApplication::setMusicStatus(on ? 1.f : 0.f);
  static_cast<engine::Sprite&>(sw).setTexture(on ? kSwitchOn : kSwitchOff);
}

// ---- rate ----

void LevelScreen::checkRate() {
  // The count has to match exactly; one lower or one higher opens nothing. Once "IsRivewDone" is
  // saved the method returns before the reset below, so the count is left as it stands.
  if (LevelRateCount != kRateAfterReturns || NativeBridge::GetUserDefaultBool("IsRivewDone")) return;
  // Reset before opening, so that after "later" the count has to climb to kRateAfterReturns again.
  LevelRateCount = 0;
  RatePopupOpen();
}

void LevelScreen::RatePopupOpen() {
  using namespace engine::act;
  // This pop-up is built anew at each opening, unlike the other two, which are built once and
  // slid. Layers left from the last opening go first, or they would pile up under the new ones.
  if (engine::Node* last = rate_.layer()) last->removeFromParent();
  if (rateDim_) rateDim_->removeFromParent();
  const float R = f_.artScale(engine::Director::getInstance().getVisibleSize());
  runAction(sequence({wait(0.3), callFunc([] { playSoundEffect(kOpenSound); })}));

  auto dim = engine::ColorLayer::create(kRateDimColour);
  dim->setAnchorPoint({0.5f, 0.5f});
  dim->setPosition(fullScreenLayerPosition({0, 0}));
  dim->setScale(R * kRateDimScale);
  // The plain pointer is taken before the move below hands ownership to the screen; after the move
  // `dim` is empty.
  rateDim_ = dim.get();
  addChild(std::move(dim), 100);

  const float U = f_.S;
  buildNodes(*this, {
      fullScreenLayerRow("rate", shownPlace(), 0.f, 100),
      {.name = "ratePanel", .image = "RatePopup.png", .parent = "rate", .position = f_.fit(320, 568),
       .scale = U},
      {.name = "rateNow", .image = "RatePopupBtn.png", .parent = "rate", .position = f_.fit(315, 320),
       .scale = U},
      {.name = "rateLater", .image = "RatePopupBtn1.png", .parent = "rate",
       .position = f_.fit(317, 257), .scale = U},
  }, nodes_);
  rate_ = PopupSlide::growing(nodes_["rate"], R);
  rate_.open(kRateGrow);

  // Both buttons stop the background's other waits before arming their own lock.
  auto clearLock = [this] { nodes_["bg"]->stopAllActions(); };
  const Press press = Press::squeezeTo(R * 0.9f, 0.15, R);
  *rateButtons_ = ButtonTable();
  // The table was emptied just above because its old rows point at the nodes of the previous
  // opening.
  rateButtons_->add({.node = nodes_["rateNow"], .sound = ButtonSound::file("Tap Button.mp3"),
                     .atPress = clearLock, .lock = 1.0, .press = press,
                     .action = [this] {
                       GameApplication::openStorePage();
                       playSoundEffect(kCloseSound);
                       // Saved for the press itself; nothing here learns whether a rating was
                       // given. From now on checkRate opens nothing.
                       writeSaved({{"IsRivewDone", true}});
                       closeRatePopup();
                     }})
      .add({.node = nodes_["rateLater"], .sound = ButtonSound::file("Tap Button.mp3"),
            .atPress = clearLock, .lock = 1.3, .press = press,
            .action = [this] {
              // No flag is saved on this path, so checkRate can bring the pop-up back later.
              playSoundEffect(kCloseSound);
              closeRatePopup();
            }});
}

void LevelScreen::closeRatePopup() {
  using namespace engine::act;
  rate_.dismiss(kRateShrink);
  if (rateDim_) {
    // The backdrop is a child of the screen and not of the "rate" layer, so dismissing the layer
    // does not take it along.
    rateDim_->runAction(sequence({wait(0.3), removeSelf()}));
    // Cleared at once, although the node lives 0.3 seconds longer: a new opening in that time must
    // not remove a backdrop that is already removing itself.
    rateDim_ = nullptr;
  }
}

// ---- more coins ----

void LevelScreen::MoreCoinPopupCreate() {
  // The layer comes first because the content below names it as its parent.
  buildNodes(*this, {{.name = "moreCoins", .position = parkedPlace(), .scale = f_.S, .z = 200}}, nodes_);
  moreCoinsContent_.build(*this, {.layer = "moreCoins", .coins = {{315, 385}, {560, 772}}, .dim = true}, f_,
                          nodes_);
  moreCoins_ = PopupSlide(nodes_["moreCoins"], parkedPlace(), shownPlace());
}

void LevelScreen::MoreCoinPopupOpn() {
  using namespace engine::act;
  playSoundEffect(kOpenSound);
  touchLock_.arm(0.6);
  engine::Node* close = moreCoinsContent_.close();
  engine::Node* dim = moreCoinsContent_.dim();
  const float U = f_.S;
  moreCoins_.open(kPopupSlideIn, [close, dim, U] {
    // The close button grows only after a pause: 0.5 seconds of waiting and 0.3 of scaling put it
    // at full size 0.8 seconds after this callback.
    close->runAction(sequence({wait(0.5), scaleTo(0.3, U)}));
    dim->runAction(fadeTo(0.5, 255));
  });
}

void LevelScreen::buildMoreCoinButtons() {
  // The watch button only asks for the video. Coins are added in HideItemParent, not here.
  router_.popup([this] { return moreCoins_.isOpen(); })
      .add({.node = moreCoinsContent_.watch(), .sound = ButtonSound::file("click_btn.mp3"), .lock = 2.0,
            .press = Press::squeeze(0.9f, 0.1), .action = [this] { callRewardVideo(); }})
      .add({.node = moreCoinsContent_.close(), .sound = ButtonSound::file("click_btn.mp3"),
            .atPress = [this] { moreCoinsContent_.dim()->runAction(engine::act::fadeTo(0.6, 0)); },
            .lock = 2.0, .press = Press::squeeze(0.9f, 0.1), .action = [this] { closeMoreCoins(); }});
}

// Leaves the dim picture alone, so each caller fades it: the close button at its press,
// HideItemParent just before calling this.
void LevelScreen::closeMoreCoins() { moreCoins_.close(kPopupSlideOut); }

// Closes the pop-up and pays the video reward. The limit is tested by subtracting from INT_MAX,
// since adding first could overflow a signed int. With a reward of 50, a balance above INT_MAX -
// 50 becomes INT_MAX and a balance of 100 becomes 150.
void LevelScreen::HideItemParent() {
  moreCoinsContent_.dim()->runAction(engine::act::fadeTo(0.6, 0));
  closeMoreCoins();
  // A damaged balance near the int limit stays at the limit.
  const int paid = TotalCoin > INT_MAX - kVideoReward ? INT_MAX : TotalCoin + kVideoReward;
  // Must come before the label is set: the label shows TotalCoin and not `paid`, so it relies on
  // this write having updated the global.
  writeSaved({{"TotalCoin", paid}});
  nodes_.label(kTopBarCoins)->setString(std::to_string(TotalCoin));
}

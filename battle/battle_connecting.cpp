/*
 * Runs the screen from which the player starts a battle or goes back to the levels. init() sets up
 * ads and music, builds the nodes, locks touches for a moment, draws the opponent's avatar and
 * only then wires the buttons and listeners. After that, touches pass through the router, whose
 * button actions replace the scene by class name.
 */
#include "battle/battle_connecting.h"

#include "ads/banner_fit.h"
#include "ads/crosslyn.h"
#include "app/button_table.h"
#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/native_bridge.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "battle/opponent_draw.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/scroll_view.h"

bool Battle_Connecting::init() {
  keepBannerFitted(*this);
  logScreen("BattleConnecting", "BattleConnecting");
  Crosslyn::removeCrosslynRewardListener();
  Crosslyn::showBannerAdsTop();
  Crosslyn::hideIconAd();
  startMusicTrack("PlayBGMusic.mp3");

  buildLayout();
  // The nodes looked up from here on are expected to exist, so the layout has to be built first.
  engine::Node* backdrop = nodes_["backdrop"];
  lockTouchesOn(backdrop);
  // Arming a lock that has no holder does nothing, so the backdrop is handed over before this.
  touchLock_.arm(kEntryLockSeconds);
  viewStart();
  OppositeBattleAvatar = drawOpponentAvatar(AvatarSelected, engine::rng());

  // A press squeezes the button to 0.9 of the screen scale, holds, and springs back to 1.
  const float S = currentScaleFactors().S;
  // S is 1 for both screen sizes that computeScreenFit() can give, so the squeeze is then to 0.9.
  const Press press = Press::through({{0.9f * S, 0.9f * S, 0.15}, {0.9f * S, 0.9f * S, 0.15},
                                      {1.f, 1.f, 0.2}});
  // Pressing either button marks both as used, so a second press cannot ask for another scene
  // change while the first is under way.
  const auto tagBoth = [this] {
    nodes_["start"]->setTag(kUsedTag);
    nodes_["back"]->setTag(kUsedTag);
  };
  router_.main()
      .add({.node = nodes_["start"], .sound = ButtonSound::file("TapSFX4.mp3"), .atPress = tagBoth,
            .lock = kButtonLockSeconds, .press = press,
            .action = [this] { leaveFor("PlayArea"); }, .counts = When::notTagged10})
      .add({.node = nodes_["back"], .sound = ButtonSound::file("TapSFX4.mp3"), .atPress = tagBoth,
            .lock = kButtonLockSeconds, .press = press,
            .action = [this] { leaveFor("LevelScreen"); }, .counts = When::notTagged10});
  listenForTouches();
  listenForBackKey();
  return true;
}

// Going through the registry by name keeps this file from including the screens it leads to.
void Battle_Connecting::leaveFor(const std::string& screenName) {
  // Nothing happens while that screen is not part of the game.
  engine::Director::getInstance().replaceScene(createScreen(screenName));
}

void Battle_Connecting::onTouchBegan(const engine::Touch& touch) {
  router_.dispatch(touch.location, touchLock_);
}

// This does not consult the touch lock, so the back key also works while touches are ignored.
void Battle_Connecting::onBackKey() { NativeBridge::ExitGame(); }

// Call this only after init() has built the buttons, because the start node is read without a null
// test. A missing status label reads as empty text and a missing reel as offset 0.
nlohmann::json Battle_Connecting::screenFields() const {
  const engine::Label* status = nodes_.label("status");
  return {
      {"status", status ? status->getString() : std::string()},
      {"OppIdString", OppIdString},
      {"OppositeBattleAvatar", OppositeBattleAvatar},
      {"touchLocked", touchLock_.isLocked()},
      {"buttonsUsed", nodes_["start"]->getTag() == kUsedTag},
      {"reelOffsetY", reel_ ? reel_->getContentOffset().y : 0.f},
  };
}

// The hub between the menus and play: the single-player panel (straight into the play screen)
// and the battle panel (through matchmaking), the top bar with back, settings, the profile
// (avatar and name), the coins and the coin-add button, and three pop-ups built into the same
// screen: settings (sound and music switches), rate (after every fifth game left through the
// take-time pop-up) and more coins (a rewarded video for 100 coins).
#pragma once

#include <cstdint>

#include "ads/reward_video_handshake.h"
#include "app/game_screen.h"
#include "app/more_coins_popup.h"
#include "app/node_table.h"
#include "app/popup_slide.h"
#include "app/scale_factors.h"
#include "app/touch_router.h"

class LevelScreen : public Screen<LevelScreen>, public RewardVideoScreen {
 public:
  static constexpr const char* kClassName = "LevelScreen";
  // The rate pop-up is offered when this many games were left through the take-time pop-up.
  static constexpr int kRateAfterReturns = 5;
  static constexpr int kVideoReward = 100;
  // A panel that is not fully opaque does not answer: starting a game sets both to this.
  static constexpr std::uint8_t kPanelStarting = 254;

  LevelScreen();
  bool init();
  // The entrance animation: the girls slide in, the line and the versus mark grow, then the
  // idle pulse starts.
  void viewStart();
  // One cycle of the idle pulse; each cycle ends by starting the next.
  void LevelEffect();

  void SettingPopupOpn();
  void MoreCoinPopupCreate();
  void MoreCoinPopupOpn();
  // Builds the rate pop-up anew and opens it.
  void RatePopupOpen();
  // Pays the video reward and closes the more-coins pop-up.
  void HideItemParent() override;

  [[nodiscard]] nlohmann::json screenFields() const override;
  // A battle starts on the connecting screen, a single-player game on the play screen.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"Battle_Connecting", "PlayArea"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return router_.liveNodes();
  }

 private:
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;

  void buildMainLayer();
  void buildTopBar();
  void buildIconAd();
  void buildSettingsPopup();
  void buildButtons();
  void buildSettingsButtons();
  void buildMoreCoinButtons();
  void checkRate();
  void closeRatePopup();
  // Starting a game from a panel: mode 1 single-player, mode 2 battle.
  void startGame(int mode);
  void openGame(int mode);
  void openProfile();
  void refreshProfile();
  void flipSound(engine::Node& sw);
  void flipMusic(engine::Node& sw);
  void closeSettings();
  void closeMoreCoins();
  void noteTouch(const engine::Touch& touch);

  ScaleFactors f_;
  NodeSet nodes_;
  TouchRouter router_;
  // The rate branch's table, filled each time the pop-up is built.
  ButtonTable* rateButtons_ = nullptr;
  PopupSlide settings_;
  PopupSlide moreCoins_;
  // Built anew at each opening; its dim stays until 0.3 s after it closes.
  PopupSlide rate_;
  MoreCoinsPopup moreCoinsContent_;
  engine::Node* rateDim_ = nullptr;
  engine::Vec2 touchPoint_;
  // The idle pulse: cycles begun and the group of the last (1 single-player girls, 2 battle).
  int pulseCycles_ = 0;
  int lastPulse_ = 0;
  int gamesStarted_ = 0;
};

// The play screen, where the player dresses the girl: the tab panel of category thumbnails, the
// item strips with their locks and prices, the camera that closes in on the body part, the
// battle countdown with its six pop-ups and three video rewards, and the preview and submit
// that hand the finished look to the results screen.
//
// The screen wires three parts of its own, each holding its own state:
//   play/outfit_picker.h    tabs, strips, camera, items and prices (MainPenalMove,
//                           ThumbEnteryEffect)
//   play/battle_countdown.h the countdown (TimerCounter) and its bell
//   play/play_popups.h      the six pop-ups opening and closing (infoOpen, infoClose)
// play_area.cpp holds the screen's flow: the building order, the openings, the touches, the
// rewards (HideItemParent), preview, submit and the hand-over; play_area_layout.cpp its node
// and button tables.
#pragma once

#include <functional>

#include "ads/reward_video_handshake.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/scale_factors.h"
#include "app/touch_router.h"
#include "engine/geometry.h"
#include "play/battle_countdown.h"
#include "play/character_builder.h"
#include "play/outfit_picker.h"
#include "play/play_popups.h"

class PlayArea : public Screen<PlayArea>, public RewardVideoScreen {
 public:
  static constexpr const char* kClassName = "PlayArea";
  // Coins the more-coins video pays.
  static constexpr int kVideoCoins = 100;

  PlayArea();
  ~PlayArea() override;
  bool init();

  // Slides the tab panel out, switches it to currentTab and slides it back. Every caller
  // passes 2; the value is not used.
  void MainPenalMove(int);
  // Camera to currentCategory and its item strip up.
  void ThumbEnteryEffect();
  // The battle countdown's once-a-second tick.
  void TimerCounter();
  // Pop-ups by number (PlayPopup); other values only switch the scroll views' touch.
  void infoOpen(int type);
  void infoClose(int type);
  // Pays the video reward of rewardPurpose.
  void HideItemParent() override;

  [[nodiscard]] nlohmann::json screenFields() const override;
  // A submitted look goes to the results.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"WinningClass"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return router_.liveNodes();
  }
  void onEnter() override;
  void onExit() override;

 private:
  // The top panel waits this far above its place, the tab switch panel this far left, until
  // the opening brings them in.
  static constexpr float kPanelParked = 1000.f;
  // The down panel waits this far below its place until the preview raises it.
  static constexpr float kDownPanelParked = 500.f;

  // ---- node and button tables (play_area_layout.cpp)
  void buildLayers();
  void buildBackLayer();
  void buildCharacterLayer();
  void buildTopLayer();
  void buildThumbnailLayer();
  void buildItemLayer();
  void buildScreenEdges();
  void buildDownPanel();
  void buildOpponentPanel();
  void buildButtonTables();

  // ---- the screen's flow (play_area.cpp)
  void startBattleOpening();
  void startSinglePlayerOpening();
  // What both openings share: the tab switch panel, the tab panel and the top panel come in;
  // `afterTopPanel` runs once the top panel is in.
  void bringPanelsIn(std::function<void()> afterTopPanel);
  void showOpponentDone();
  void openPopup(PlayPopup popup);
  void askForCoins(bool unlock);
  void setUpMoreCoins();
  void afterOpponentBusyClosed();
  void watchVideo(RewardPurpose purpose);
  void takeTime();
  void showCoins();
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void openExitPopup();
  void preview();
  void previewSinglePlayer();
  void previewBattle();
  void submitLook();
  void downBack();
  void submitAnyway();
  void submit();
  [[nodiscard]] bool opponentDone() const;
  void hidePanels(bool opponentPanelToo);
  void showPanels(bool opponentPanelToo);

  // ---- state (the names the game gives it)
  bool startInfoPending = false;
  RewardPurpose rewardPurpose = RewardPurpose::None;
  bool unlockByVideo = false;
  // Where the touch under way began, in the screen's coordinates.
  engine::Vec2 touchStart_;

  // ---- what the screen built
  ScaleFactors f_;
  float GX_ = 0.f;
  float GY_ = 0.f;
  bool battle_ = false;
  NodeSet nodes_;
  CharacterLayers character_;
  OutfitPicker picker_;
  BattleCountdown countdown_;
  PlayPopups popups_;
  TouchRouter router_;
};

// The play screen, where the player dresses the girl: the tab panel of category thumbnails, the
// item strips with their locks and prices, the camera that closes in on the body part, the
// battle countdown with its six pop-ups and three video rewards, and the preview and submit
// that hand the finished look to the results screen.
//
// The screen is one class split by subject:
//   play_area.cpp          building the screen in its order, its fields, its lifetime
//   play_area_layout.cpp   the node tables: layers, panels, buttons, scroll views, strips
//   play_area_panels.cpp   the openings, the tab switch and the camera (MainPenalMove,
//                          ThumbEnteryEffect)
//   play_area_touch.cpp    the touch lock, the button tables and the touch handlers
//   play_area_items.cpp    choosing a category and an item, locks, payment, animations
//   play_area_timer.cpp    the battle countdown (TimerCounter) and its bell
//   play_area_popups.cpp   infoOpen, infoClose and the video rewards (HideItemParent)
//   play_area_preview.cpp  preview, submit, down back and the hand-over
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/reward_video_handshake.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/scale_factors.h"
#include "app/touch_router.h"
#include "engine/audio.h"
#include "engine/geometry.h"
#include "play/camera_table.h"
#include "play/character_builder.h"
#include "play/item_prices.h"
#include "play/item_strips.h"
#include "play/outfit_catalog.h"
#include "play/play_particles.h"
#include "play/play_popups.h"
#include "play/tab_thumbnails.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlayArea : public Screen<PlayArea>, public RewardVideoScreen {
 public:
  static constexpr const char* kClassName = "PlayArea";
  // Countdown of a battle, seconds.
  static constexpr int kBattleSeconds = 120;
  // Seconds left at which the simulated opponent is done.
  static constexpr int kOpponentDoneAt = 50;
  // Seconds a time-up video adds.
  static constexpr int kExtraSeconds = 20;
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
  // Pop-ups by type (PlayPopup); other values only switch the scroll views' touch.
  void infoOpen(int type);
  void infoClose(int type);
  // Pays the video reward of rewardPurpose.
  void HideItemParent() override;

  [[nodiscard]] nlohmann::json screenFields() const override;
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return router_.liveNodes();
  }
  void onEnter() override;
  void onExit() override;

 private:
  // ---- building (play_area.cpp, play_area_layout.cpp)
  void buildLayers();
  void buildBackLayer();
  void buildCharacterLayer();
  void buildTopLayer();
  void buildThumbnailLayer();
  void buildItemLayer();
  void buildScreenEdges();
  void buildDownPanel();
  void buildOpponentPanel();

  // ---- openings, tab switch, camera (play_area_panels.cpp)
  void startBattleOpening();
  void startSinglePlayerOpening();
  // What both openings share: the tab switch panel, the tab panel and the top panel come in;
  // `afterTopPanel` runs once the top panel is in.
  void bringPanelsIn(std::function<void()> afterTopPanel);
  // The tab switch: at the press the item panel drops and the title squeezes; after the
  // image's squeeze the other tab comes in.
  void leaveTab(int tappedTab);
  void switchTab(int tappedTab);
  void moveCamera(int category, double seconds);
  [[nodiscard]] ItemStrip& strip(int category);
  [[nodiscard]] TabThumbnails& tabOf(int tab);
  void setScrollTouch(bool on);

  // ---- touches (play_area_touch.cpp)
  void buildButtonTables();
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void recordTouch(engine::Vec2 world);
  void openExitPopup();

  // ---- items (play_area_items.cpp)
  bool tapThumbnail(engine::Vec2 world);
  bool tapItem(engine::Vec2 world);
  void chooseItem(int category, int item, bool pay);
  void putStartingItemOn(int category);
  void wearWithRules(int category, int item);
  void tryOn(int category, int item);
  void flyIn(int category, int item);
  void wipeIn(int item);
  void showCoins();
  [[nodiscard]] engine::Sprite* layerOf(int category) const;

  // ---- countdown (play_area_timer.cpp)
  // The timer label's text: a space, then minutes and seconds (" 01:59").
  [[nodiscard]] static std::string timerText(int seconds);
  void startCountdown();
  void stopCountdown();
  void startBell();
  void stopBell();

  // ---- pop-ups (play_area_popups.cpp)
  void setUpMoreCoins();
  void closeShade();
  void afterOpponentBusyClosed();
  void watchVideo(int purpose);
  void takeTime();

  // ---- preview and submit (play_area_preview.cpp)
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
  int currentTab = 0;
  int currentCategory = 0;
  int currentItem = 0;
  int timeLeft = 0;
  engine::EffectId bellSoundId = 0;
  bool lookComplete = false;
  bool startInfoPending = false;
  int rewardPurpose = 0;
  bool unlockByVideo = false;
  std::array<int, kCategoryCount> CategoryItemCount{};
  ItemPriceTable itemPrice{};
  std::array<float, kCategoryCount + 1> categoryZoom{};
  std::array<engine::Vec2, kCategoryCount + 1> categoryFocus{};
  std::array<engine::Vec2, kCategoryCount + 1> layerPosition{};
  // The last touch and where it began, in the screen's coordinates; the last touch in the
  // body's and the face's coordinates.
  engine::Vec2 touchPoint_;
  engine::Vec2 touchStart_;
  engine::Vec2 bodyTouch_;
  engine::Vec2 faceTouch_;

  // ---- what the screen built
  ScaleFactors f_;
  float GX_ = 0.f;
  float GY_ = 0.f;
  bool battle_ = false;
  NodeSet nodes_;
  CharacterLayers character_;
  std::array<TabThumbnails, 2> tabs_;
  // Index = category; entry 0 stays empty.
  std::array<ItemStrip, kCategoryCount + 1> strips_;
  PlayParticles particles_;
  PlayPopups popups_;
  TouchRouter router_;
};

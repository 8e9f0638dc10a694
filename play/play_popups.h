// The play screen's six pop-ups and how they open and close: each a layer on the screen at
// (GX, GY) and scale 0 that grows in about its centre, with the shade behind it. One row per
// pop-up says what opening and closing do besides the motion: the battle's countdown and bell
// paused or resumed, a sound, a touch lock, the last button revealed, what happens once it has
// closed. The numbers infoOpen and infoClose take are the pop-ups' values.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "app/more_coins_popup.h"
#include "app/node_table.h"
#include "app/popup_slide.h"
#include "app/scale_factors.h"

class BattleCountdown;

namespace engine {
class Node;
}

enum class PlayPopup {
  Info = 1,
  TimeUp = 2,
  TakeTime = 3,
  MoreCoins = 4,
  NotComplete = 5,
  OpponentBusy = 6,
};

// The pop-up of a number infoOpen or infoClose takes; none for other numbers.
[[nodiscard]] std::optional<PlayPopup> playPopupOf(int type);

// What a rewarded video started on the play screen pays.
enum class RewardPurpose {
  None = 0,
  MoreTime = 1,   // the time-up pop-up's 20 more seconds
  MoreCoins = 2,  // the more-coins pop-up: 100 coins, or the item in the unlock look
};

class PlayPopups {
 public:
  // What the screen does around the pop-ups.
  struct Hooks {
    // Touch on the tab views and the item strips: off at every opening, on at every closing.
    std::function<void(bool)> scrollTouch;
    std::function<void(double)> lockTouches;
    // Once the info pop-up has closed.
    std::function<void()> infoClosed;
    // Once the opponent-busy pop-up has closed (its buttons faded out).
    std::function<void()> opponentBusyClosed;
  };

  // Builds the layers in the order info, more coins, time up, take time, not complete,
  // opponent busy. Layers "infoPopup", "coinsPopup", "timeUpPopup", "takeTimePopup",
  // "notCompletePopup", "busyPopup"; their nodes "info.bg", "info.close", the more-coins
  // content (app/more_coins_popup.h), "timeUp.bg", "timeUp.watch", "timeUp.submit",
  // "takeTime.bg", "takeTime.button", "notComplete.bg", "notComplete.button", "busy.bg",
  // "busy.restyle", "busy.submit". `shade` grows behind an open pop-up.
  void build(engine::Node& screen, const ScaleFactors& f, float GX, float GY, engine::Node* shade,
             bool battle, BattleCountdown& countdown, Hooks hooks);

  // Scroll touch off, then the pop-up (if any) opens by its row.
  void open(std::optional<PlayPopup> popup);
  // Scroll touch on, then the pop-up (if any, and not the take-time one) closes by its row.
  void close(std::optional<PlayPopup> popup);
  // The time-up pop-up closing for the video's more time: `done` once it has closed.
  void closeForMoreTime(std::function<void()> done);
  // Closed at once.
  void park(PlayPopup popup);

  [[nodiscard]] bool isOpen(PlayPopup popup) const { return slide(popup).isOpen(); }
  [[nodiscard]] bool anyOpen() const;
  [[nodiscard]] MoreCoinsPopup& moreCoins() { return moreCoins_; }
  [[nodiscard]] engine::Node* operator[](const char* name) const { return nodes_[name]; }

 private:
  [[nodiscard]] PopupSlide& slide(PlayPopup popup) { return slides_[index(popup)]; }
  [[nodiscard]] const PopupSlide& slide(PlayPopup popup) const { return slides_[index(popup)]; }
  [[nodiscard]] static std::size_t index(PlayPopup popup) { return static_cast<std::size_t>(popup) - 1; }
  void pauseBattle();
  void resumeBattle();
  void closeShade();

  NodeSet nodes_;
  MoreCoinsPopup moreCoins_;
  std::array<PopupSlide, 6> slides_{};
  ScaleFactors f_;
  engine::Node* shade_ = nullptr;
  bool battle_ = false;
  BattleCountdown* countdown_ = nullptr;
  Hooks hooks_;
};

// The play screen's six pop-ups, built hidden with the screen: each a layer on the screen at
// (GX, GY) and scale 0 that grows in about its centre. Types are the numbers infoOpen and
// infoClose take.
#pragma once

#include <array>

#include "app/more_coins_popup.h"
#include "app/node_table.h"
#include "app/popup_slide.h"
#include "app/scale_factors.h"

namespace engine {
class Node;
}

enum PlayPopup {
  kInfoPopup = 1,
  kTimeUpPopup = 2,
  kTakeTimePopup = 3,
  kMoreCoinsPopup = 4,
  kNotCompletePopup = 5,
  kOpponentBusyPopup = 6,
};

[[nodiscard]] constexpr bool isPlayPopup(int type) { return type >= kInfoPopup && type <= kOpponentBusyPopup; }

class PlayPopups {
 public:
  // Builds the layers in the order info, more coins, time up, take time, not complete,
  // opponent busy. Layers "infoPopup", "coinsPopup", "timeUpPopup", "takeTimePopup",
  // "notCompletePopup", "busyPopup"; their nodes "info.bg", "info.close", "coins.bg",
  // "coins.rays", "coins.item", "coins.itemFrame", "coins.watch", "coins.close", "timeUp.bg",
  // "timeUp.watch", "timeUp.submit", "takeTime.bg", "takeTime.button", "notComplete.bg",
  // "notComplete.button", "busy.bg", "busy.restyle", "busy.submit".
  void build(engine::Node& screen, const ScaleFactors& f, float GX, float GY);

  [[nodiscard]] PopupSlide& slide(int type) { return slides_[at(type)]; }
  [[nodiscard]] const PopupSlide& slide(int type) const { return slides_[at(type)]; }
  [[nodiscard]] bool isOpen(int type) const { return isPlayPopup(type) && slide(type).isOpen(); }
  [[nodiscard]] bool anyOpen() const;
  // The button revealed last when the pop-up opens (types 1 to 5).
  [[nodiscard]] engine::Node* lastButton(int type) const;
  [[nodiscard]] engine::Node* operator[](const char* name) const { return nodes_[name]; }
  [[nodiscard]] const NodeSet& nodes() const { return nodes_; }
  [[nodiscard]] MoreCoinsPopup& moreCoins() { return moreCoins_; }

 private:
  [[nodiscard]] static std::size_t at(int type) {
    return isPlayPopup(type) ? static_cast<std::size_t>(type) : 0;
  }
  NodeSet nodes_;
  MoreCoinsPopup moreCoins_;
  // Index = type; entry 0 is an empty pop-up for other numbers.
  std::array<PopupSlide, 7> slides_{};
};

// The results screen's bonus box, from the moment it is booked, seconds after it opens:
//   0 - 0.5   the pop-up grows over the screen (elastic)
//   0.5 - 1   the box grows                                          "BonusItemShow.mp3"
//   1 - 1.6   it shakes three times                                  "BoxOpenSound.mp3" each
//   1.6       it opens; the prize panel rises out of it (1.6 - 2.6)  "BoxKeyOpen.mp3"
//   2.6       sparkles; the double button shows                      "GamsWinSound.mp3"
//   4.1       the collect button shows
// While it is open only its double and collect buttons answer, once visible and not spent
// (tag 10). Collecting spends both and sets the coin flight going: coin k pops out of the box
// at 0.2 k + 0.2 s to a random spot near it and at 0.1 k + 2 s flies to the coin counter, where
// it pays a fifth of the prize; the fifth payment leaves for the loading screen.
#pragma once

#include <functional>

#include "app/node_table.h"

namespace engine {
class Label;
class Node;
class ParticleSystem;
}  // namespace engine
class TouchRouter;

class BonusBox {
 public:
  static constexpr int kCoinCount = 5;
  static constexpr int kUsedTag = 10;
  static constexpr double kButtonLockSeconds = 2.0;

  struct Hooks {
    std::function<void()> askForVideo;  // the double button
    std::function<void()> collected;    // the collect button, once both buttons are spent
  };

  // Builds the box over `screen` with `earnCoin` as its prize, routes touches to its buttons
  // through `router` while it is open, and opens it.
  void open(engine::Node& screen, int earnCoin, TouchRouter& router, Hooks hooks);
  // The rewarded video paid: the doubled prize shows and the double button is spent and hidden.
  void showDoubled(int earnCoin);
  // The coin flight: each of the five coins pays earnCoin / 5 into TotalCoin and shows the new
  // balance on `counter`.
  void flyCoins(int earnCoin, engine::Label* counter);

  [[nodiscard]] bool isOpen() const { return open_; }
  [[nodiscard]] int coinsPaid() const { return coinsPaid_; }

 private:
  void build(engine::Node& screen, int earnCoin);
  void addButtons(TouchRouter& router);
  void openLid();
  void payCoin(int k, int part, engine::Label* counter);

  NodeSet nodes_;
  engine::ParticleSystem* sparkles_ = nullptr;
  Hooks hooks_;
  bool open_ = false;
  int coinsPaid_ = 0;
};

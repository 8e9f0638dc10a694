// The results screen's buttons. While the bonus box is open only its double and collect buttons
// answer; otherwise only Next, once the announcement has made it fully opaque. Every press waits
// out the backdrop's touch lock first.
#include "app/button_table.h"
#include "app/game_globals.h"
#include "app/scale_factors.h"
#include "battle/winning_class.h"
#include "engine/actions.h"
#include "engine/particle_system.h"

namespace {

bool usable(const engine::Node& button) {
  return When::visible(button) && When::notTagged10(button);
}

bool nextUsable(const engine::Node& button) { return When::opaque(button) && button.isVisible(); }

}  // namespace

void WinningClass::addNextButton() {
  router_.main().add({
      .node = nodes_["next"],
      .sound = ButtonSound::tap(),
      .atPress = [this] { pressedNext(); },
      .lock = kNextLockSeconds,
      .press = Press::through({{0.85f, 0.85f, 0.5}, {1.f, 1.f, 0.5}}),
      .action = [this] { nextDone(); },
      .counts = nextUsable,
  });
}

void WinningClass::addBoxButtons() {
  router_.popup([this] { return boxOpen_; })
      .add({.node = nodes_["double"], .sound = ButtonSound::tap(), .lock = kBoxButtonLockSeconds,
            .press = Press::squeeze(0.9f, 0.1), .action = [this] { callRewardVideo(); },
            .counts = usable})
      .add({.node = nodes_["collect"], .sound = ButtonSound::tap(), .lock = kBoxButtonLockSeconds,
            .press = Press::squeeze(0.9f, 0.1), .action = [this] { collect(); },
            .counts = usable});
}

void WinningClass::pressedNext() {
  engine::Node* next = nodes_["next"];
  // Below 255 the button no longer counts: it cannot be pressed twice.
  next->setOpacity(254);
  next->stopAllActions();
  engine::Node* spotlight = nodes_["spotlight"];
  spotlight->stopAllActions();
  spotlight->runAction(engine::act::fadeTo(0.3, 0));
  stars_->stop();
}

void WinningClass::nextDone() {
  nodes_["next"]->setVisible(false);
  if (!MyWin) {
    SetUseProfileValue();  // books the loss; nothing is paid
    replaceToLoading();
    return;
  }
  for (engine::Node* letter : letters_) {
    letter->stopAllActions();
    letter->setPosition(100000.f, 100000.f);
    letter->setVisible(false);
  }
  BoxOpenPopup();
}

void WinningClass::collect() {
  const ScaleFactors f = currentScaleFactors();
  nodes_["collect"]->setTag(kUsedTag);
  // Collecting ends the offer to double: a reward arriving during the flight would double an
  // amount already being paid out in fifths.
  nodes_["double"]->setTag(kUsedTag);
  unschedule(kPollKey);
  nodes_["coin panel"]->runAction(engine::act::moveTo(
      0.3, {GameLayerPositionX + f.SX * 540.f, GameLayerPositionY + f.SY * 1098.f}));
  CoinMoveEffect();
}

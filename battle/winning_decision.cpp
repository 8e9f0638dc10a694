// The end of the reveal. At T + 20 the winner steps forward and the loser back; 0.3 s later the
// score panel leaves; 0.7 s after that the winner is announced with the letters, stars and
// confetti, and the Next button starts to pulse.
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "battle/winning_class.h"
#include "engine/actions.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

constexpr double kStepSeconds = 0.3;
// The winner grows and the loser shrinks by this much of its scale.
constexpr float kScaleStep = 0.03f;
constexpr double kWinEffectRepeat = 3.0;

}  // namespace

// Starts the rest of the ending: the bodies move for 0.3 s while the pacing node counts down to
// closeScores() and then announce().
void WinningClass::decide() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  nodes_["pacing"]->setOpacity(0);
  engine::Sprite& me = *player_.body;
  engine::Sprite& opp = *opponent_.body;
  engine::Node& stage = *nodes_["stage layer"];
  const char* event = MyWin ? "MyCharacterWin" : "OppositeCharacterWin";
  logScreen(event, event);
  if (MyWin) {
    writeSaved({{"LevelInt", LevelInt + 1}});
    playSoundEffect("CharMove.mp3");
    // One above the other body's z, so the winner is drawn in front where the two overlap.
    stage.reorderChild(&me, opp.getLocalZOrder() + 1);
    me.runAction(spawn({moveTo(kStepSeconds, {f.SX * 320.f, me.getPositionY()}),
                        scaleTo(kStepSeconds, me.getScaleX() + kScaleStep)}));
    // The mirrored body's x scale is negative: adding makes it smaller.
    opp.runAction(spawn({moveTo(kStepSeconds, opp.getPosition() + engine::Vec2{100.f, 0.f}),
                         scaleTo(kStepSeconds, opp.getScaleX() + kScaleStep,
                                 opp.getScaleY() - kScaleStep)}));
  } else {
    playSoundEffect("CharMove.mp3");
    stage.reorderChild(&opp, me.getLocalZOrder() + 1);
    // Mirrored body: with f.SX and f.S at 1, x goes from -0.3 to -0.33 and y from 0.3 to 0.33, so
    // it grows and still faces left.
    opp.runAction(spawn({moveTo(kStepSeconds, {f.SX * 320.f, opp.getPositionY()}),
                         scaleTo(kStepSeconds, opp.getScaleX() - kScaleStep,
                                 opp.getScaleY() + kScaleStep)}));
    me.runAction(spawn({moveTo(kStepSeconds, me.getPosition() + engine::Vec2{-50.f, 50.f}),
                        scaleTo(kStepSeconds, me.getScaleX() - kScaleStep)}));
  }
  // The waits add up, so announce() comes about 1 s after this call. They run on the pacing node,
  // out of reach of closeScores(), which stops the actions of the heart and, on a loss, the
  // spotlight.
  nodes_["pacing"]->runAction(sequence({wait(kClosingDelay), callFunc([this] { closeScores(); }),
                                        wait(kAnnouncementDelay),
                                        callFunc([this] { announce(); })}));
}

void WinningClass::closeScores() {
  using namespace engine::act;
  playSoundEffect("LvlFinishSFX_1.mp3");
  nodes_["heart"]->stopAllActions();
  const engine::Vec2 away =
      fullScreenLayerPosition({GameLayerPositionX, GameLayerPositionY + 1000.f});
  engine::ActionPtr leave = ease(moveTo(0.5, away), engine::EaseCurve::ExpoIn);
  // A win holds the panel 0.5 s longer and keeps the dimmer and spotlight as they are. The return
  // also matters because leave has been moved from.
  if (MyWin) {
    nodes_["score panel"]->runAction(sequence({wait(0.5), std::move(leave)}));
    return;
  }
  nodes_["score panel"]->runAction(std::move(leave));
  nodes_["dimmer"]->runAction(fadeTo(0.5, 0));
  engine::Node* spotlight = nodes_["spotlight"];
  // Ends the endless swing, and a fade still running would work against the fade-out below.
  spotlight->stopAllActions();
  spotlight->runAction(fadeTo(0.3, 0));
}

void WinningClass::announce() {
  using namespace engine::act;
  playSoundEffect("cheer.mp3");
  stars_->resetSystem();
  confetti_->resetSystem();
  WinEffect();
  engine::Node* next = nodes_["next"];
  next->setVisible(true);
  // nextUsable() asks for full opacity as well as visibility, and the button was built hidden at
  // 254.
  next->setOpacity(255);
  next->runAction(repeatForever(
      sequence({ease(scaleTo(0.5, 1.1f), engine::EaseCurve::BackOut), scaleTo(0.4, 1.f)})));
  // A win adds one to the saved streak, 2 becoming 3; a loss sets it to 0.
  const int rowWin = MyWin ? NativeBridge::GetUserDefaultInt("RowWin") + 1 : 0;
  writeSaved({{"RowWin", rowWin}});
  // Next is already visible and opaque here, so it is this lock that holds back an early press.
  touchLock_.arm(kAnnouncementLockSeconds);
}

void WinningClass::WinEffect() {
  using namespace engine::act;
  for (std::size_t j = 0; j < letters_.size(); ++j) {
    letters_[j]->runAction(sequence({wait(0.1 * static_cast<double>(j + 1)), show(),
                                     callFunc([letter = letters_[j]] { letter->setScale(2.f); }),
                                     scaleTo(0.3, 1.f)}));
  }
  // Each pass queues the next, so the letters go on until the coin panel's actions stop.
  nodes_["coin panel"]->runAction(
      sequence({wait(kWinEffectRepeat), callFunc([this] { WinEffect(); })}));
}

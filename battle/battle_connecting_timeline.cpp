// The staged search, seconds after the screen is built:
//   0    the player's avatar and plate and the opponent's avatar slide in    "Panel Exit.mp3"
//   0.5  the versus emblem shows                                             "BonuseSFX.mp3"
//   1.0  the opponent's avatar makes way for the reel behind the window
//   2.0  the reel spins through the twelve pictures for 2 s                  "SpineSFX.mp3" looped
//   4.0  "Connected": the opponent's plate and chosen avatar show            "LevelIncreaseSFX.mp3"
//   4.2  the start and back buttons slide up
// The backdrop carries the chain from 1.0 on, so touches stay locked until 4.2.
#include "app/file_name_format.h"
#include "app/game_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "battle/battle_connecting.h"
#include "battle/opponent_draw.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace {

constexpr double kSearchSlideSeconds = 0.5;
constexpr double kSpinSeconds = 2.0;
constexpr engine::Color4B kConnectedColour{0, 255, 0, 255};

// Every move of the search eases out past its target and back.
engine::ActionPtr slideTo(engine::Vec2 to) {
  return engine::act::ease(engine::act::moveTo(kSearchSlideSeconds, to),
                          engine::EaseCurve::BackOut);
}

}  // namespace

void Battle_Connecting::viewStart() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  nodes_["player avatar"]->runAction(slideTo(f.fit(140, 375)));
  nodes_["player plate"]->runAction(slideTo(f.fit(140, 225)));
  nodes_["opponent avatar"]->runAction(slideTo(f.fit(525, 375)));
  playSoundEffect("Panel Exit.mp3");

  nodes_.label("status")->runAction(
      repeatForever(sequence({scaleTo(0.5, 1.2f), scaleTo(0.5, 1.f)})));
  nodes_["versus"]->runAction(sequence({wait(kEmblemAt),
                                        callFunc([] { playSoundEffect("BonuseSFX.mp3"); }), show(),
                                        scaleTo(0.5, 1.f)}));

  nodes_["backdrop"]->runAction(sequence({
      wait(kReelShownAt),
      callFunc([this] {
        nodes_["opponent avatar"]->setVisible(false);
        nodes_["reel holder"]->setVisible(true);
      }),
      wait(kSpinAt - kReelShownAt),
      callFunc([this] {
        reel_->setContentOffsetInDuration({0.f, 0.f}, static_cast<float>(kSpinSeconds));
        playSoundEffect("SpineSFX.mp3", true);
      }),
      wait(kConnectedAt - kSpinAt),
      callFunc([this] { connected(); }),
      wait(kButtonsAt - kConnectedAt),
      callFunc([this, f] {
        nodes_["start"]->runAction(slideTo(f.fit(328, 155)));
        nodes_["back"]->runAction(slideTo(f.fit(328, 75)));
      }),
  }));
}

void Battle_Connecting::connected() {
  stopAllSoundEffects();
  playSoundEffect("LevelIncreaseSFX.mp3");
  engine::Label* status = nodes_.label("status");
  status->setString("Connected");
  status->setTextColor(kConnectedColour);
  nodes_["opponent plate"]->runAction(slideTo(currentScaleFactors().fit(525, 225)));
  nodes_["reel holder"]->setVisible(false);
  engine::Sprite* opponent = nodes_.sprite("opponent avatar");
  opponent->setTexture(avatarImage(OppositeBattleAvatar));
  opponent->setVisible(true);
}

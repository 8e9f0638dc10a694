// Scoring one side of the reveal. From the side's start every category layer but the backdrop
// pulses in turn (category c after 0.1 c s for 1 to 11, 0.5 (c - 12) s for 13 to 24), with a
// sound for the layers that show. Category 11's pulse starts part 1 counting and category 24's
// part 2, one point every 0.05 s; the bar follows the side's running total and is full at 100.
#include "app/tap_sound.h"
#include "battle/winning_class.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace {

constexpr double kPulseSeconds = 0.2;
constexpr double kTickSeconds = 0.05;
constexpr int kLastFirstPartCategory = 11;

double pulseDelay(int category) {
  return category <= kLastFirstPartCategory ? 0.1 * category : 0.5 * (category - kBackdropCategory);
}

}  // namespace

WinningClass::Side WinningClass::playerSide() {
  return {&player_, 0.1f, nodes_.label("my score"), myBar_, &myTicks_, MyScore1, MyScore2};
}

WinningClass::Side WinningClass::opponentSide() {
  return {&opponent_, 0.05f, nodes_.label("opp score"), oppBar_, &oppTicks_, OppScore1, OppScore2};
}

void WinningClass::scoreSide(const Side& side, double after) {
  using namespace engine::act;
  for (int c = 1; c <= kCategoryCount; ++c) {
    engine::Sprite* layer = side.character->layer(c);
    if (layer == nullptr) continue;  // the backdrop
    const float scale = layer->getScaleX();
    std::function<void()> count;
    if (c == kLastFirstPartCategory) count = [this, side] { countPart(side, 1); };
    if (c == kCategoryCount) count = [this, side] { countPart(side, 2); };
    layer->runAction(sequence({
        wait(after + pulseDelay(c)),
        scaleTo(kPulseSeconds, scale + side.increment),
        callFunc([layer] {
          if (!layer->isVisible()) return;  // hidden garments pulse silently
          stopAllSoundEffects();
          playSoundEffect("GamsAddSound.mp3");
        }),
        scaleTo(kPulseSeconds, scale),
        callFunc(count ? count : [] {}),
    }));
  }
}

void WinningClass::countPart(const Side& side, int part) {
  using namespace engine::act;
  // The sparkles take the label's position, as a place in the bar backing.
  engine::Node& barBack = *nodes_["bar back"];
  auto sparkle = engine::ParticleSystem::create("ScorePenalPartical.plist");
  sparkle->setPosition(side.label->getPosition());
  barBack.addChild(std::move(sparkle), 10);
  if (part == 2) playSoundEffect("Sparkle_6.mp3", true);

  const int points = part == 1 ? side.part1 : side.part2;
  const int before = part == 1 ? 0 : side.part1;  // part 2 shows part 1 + k
  for (int k = 1; k <= points; ++k) {
    side.label->runAction(sequence({wait(kTickSeconds * k), callFunc([side, k, points, before] {
      if (k == points) stopAllSoundEffects();
      side.label->setString(scoreText(before + k));
      ++*side.ticks;
      side.bar->setPercentage(static_cast<float>(*side.ticks));
    })}));
  }
}

/*
 * Animates and counts the score of each side of the battle. scoreSide() books a pulse for every
 * layer the character has, and the pulses of categories 11 and 24 end by calling countPart(),
 * which books one label and bar update per point. Both parts of a side add to the same entry of
 * ticks_, so the bar carries on where part 1 left it. attach() must come before the first count,
 * because the sparkles are added to barBack_.
 */
#include "battle/results_scoring.h"

#include <functional>

#include "app/tap_sound.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "play/character_builder.h"
#include "play/outfit_catalog.h"

namespace {

constexpr double kPulseSeconds = 0.2;
constexpr double kTickSeconds = 0.05;
constexpr int kLastFirstPartCategory = 11;
constexpr int kSparkleZ = 10;

// The two runs overlap: category 11 waits 1.1 s, but category 13 only 0.5 s, like category 5.
// Category 24 waits 6 s.
double pulseDelay(int category) {
  return category <= kLastFirstPartCategory ? 0.1 * category : 0.5 * (category - kBackdropCategory);
}

}  // namespace

void ResultsScoring::scoreSide(ScoringSide which, const Side& side, double after) {
  using namespace engine::act;
  for (int c = 1; c <= kCategoryCount; ++c) {
    engine::Sprite* layer = side.character->layer(c);
    if (layer == nullptr) continue;  // the backdrop
    // Read when the pulse is booked, and the scale the layer returns to afterwards.
    const float scale = layer->getScaleX();
    std::function<void()> count;
    if (c == kLastFirstPartCategory) count = [this, which, side] { countPart(which, side, 1); };
    if (c == kCategoryCount) count = [this, which, side] { countPart(which, side, 2); };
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

void ResultsScoring::countPart(ScoringSide which, const Side& side, int part) {
  using namespace engine::act;
  // The sparkles take the label's position, as a place in the bar backing.
  auto sparkle = engine::ParticleSystem::create("ScorePenalPartical.plist");
  sparkle->setPosition(side.label->getPosition());
  barBack_->addChild(std::move(sparkle), kSparkleZ);
  if (part == 2) playSoundEffect("Sparkle_6.mp3", true);

  const int points = part == 1 ? side.part1 : side.part2;
  // With a part 1 of 40, the first point of part 2 shows 41.
  const int before = part == 1 ? 0 : side.part1;  // part 2 shows part 1 + k
  // Points at the member, so the later callbacks raise the shared total and not a copy.
  int* ticks = &ticks_[index(which)];
  for (int k = 1; k <= points; ++k) {
    side.label->runAction(sequence({wait(kTickSeconds * k), callFunc([side, k, points, before, ticks] {
      if (k == points) stopAllSoundEffects();
      side.label->setString(scoreText(before + k));
      ++*ticks;
      side.bar->setPercentage(static_cast<float>(*ticks));
    })}));
  }
}

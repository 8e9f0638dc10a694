#include "app/tap_sound.h"

#include <cstdio>

#include "engine/random.h"
#include "engine/services.h"

namespace {

// Plays file `format` with n drawn uniformly from [1, count], once, through the effects channel.
void playOneOf(const char* format, int count) {
  char file[32];
  std::snprintf(file, sizeof file, format, engine::rng().uniform(1, count));
  playSoundEffect(file);
}

}  // namespace

engine::EffectId playSoundEffect(const std::string& file, bool loop) {
  return engine::services().audio().playEffect(file, loop, 1.f, 0.f, 1.f);
}

void stopAllSoundEffects() { engine::services().audio().stopAllEffects(); }

void tapSound() { playOneOf("BtnSound_%d.mp3", 4); }

void tapSound1() { playOneOf("TapSFX%d.mp3", 10); }

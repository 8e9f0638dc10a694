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

void playSoundEffect(const std::string& file) {
  engine::services().audio().playEffect(file, false, 1.f, 0.f, 1.f);
}

engine::EffectId playSoundEffectLooped(const std::string& file) {
  return engine::services().audio().playEffect(file, true, 1.f, 0.f, 1.f);
}

void tapSound() { playOneOf("BtnSound_%d.mp3", 4); }

void tapSound1() { playOneOf("TapSFX%d.mp3", 10); }

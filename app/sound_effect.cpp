/*
 * Forwards both calls to the shared audio service and keeps no state itself.
 */
#include "app/sound_effect.h"

#include "engine/services.h"

void playSoundEffect(const std::string& file, bool loop) {
  engine::services().audio().playEffect(file, loop, 1.f, 0.f, 1.f);
}

void stopAllSoundEffects() { engine::services().audio().stopAllEffects(); }

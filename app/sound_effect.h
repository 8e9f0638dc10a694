// One-shot and looped sound effects through the effects channel (pitch 1, pan 0, gain 1), so a
// switched-off effects channel leaves them silent.
#pragma once

#include <string>

void playSoundEffect(const std::string& file, bool loop = false);
// Stops every effect that is playing.
void stopAllSoundEffects();

// The game's sound effects: each plays once through the effects channel (pitch 1, pan 0,
// gain 1), so a switched-off effects channel leaves it silent. The shared button sounds pick
// their file at random.
#pragma once

#include <string>

#include "engine/audio.h"

// One effect by file name ("pop up Window open.mp3"), once or looped ("BellSfx.mp3"); the id
// answered stops a looped one.
engine::EffectId playSoundEffect(const std::string& file, bool loop = false);
// Stops every effect that is playing.
void stopAllSoundEffects();

// One of "BtnSound_1.mp3" to "BtnSound_4.mp3", uniformly: button presses.
void tapSound();
// One of "TapSFX1.mp3" to "TapSFX10.mp3", uniformly: item taps on the play screen.
void tapSound1();

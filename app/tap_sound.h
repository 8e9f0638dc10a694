// The shared button sounds and effect playing. Every effect plays through the effects channel
// at pitch 1, pan 0 and gain 1, so a switched-off effects channel leaves it silent.
#pragma once

#include <string>

#include "engine/audio.h"

// One of "BtnSound_1.mp3" to "BtnSound_4.mp3", uniformly: button presses.
void tapSound();
// One of "TapSFX1.mp3" to "TapSFX10.mp3", uniformly: item taps on the play screen.
void tapSound1();
// An effect played once.
void playEffectOnce(const std::string& file);
// An effect played looped until stopped by its id.
engine::EffectId playEffectLooped(const std::string& file);

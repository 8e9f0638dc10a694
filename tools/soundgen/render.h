// Turns one manifest entry into samples: the effect recipes and the music composer.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"
#include "synth.h"

namespace soundgen {

// Mono samples in -1..1 at the entry's sample rate. Throws std::runtime_error for a recipe
// or wave name it does not know.
std::vector<float> renderSound(const SoundEntry& entry);

// A looping music track (in music.cpp).
std::vector<float> renderMusic(const SoundEntry& entry);

Wave waveNamed(const std::string& name);

}  // namespace soundgen

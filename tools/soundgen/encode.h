// Writers for the sound file formats the game's names ask for. Both give the same bytes for
// the same samples: no tags, dates or encoder settings that vary between runs.
#pragma once

#include <vector>

namespace soundgen {

// Constant-bit-rate mono MP3 with an info frame that records the encoder delay and padding,
// so players that honour it loop the track without a gap. Throws std::runtime_error when the
// encoder refuses the settings.
std::vector<unsigned char> encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps);

// 16-bit mono PCM in a RIFF/WAVE container.
std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen

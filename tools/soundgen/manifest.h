// The list of sounds the game plays, read from the recipe file committed beside the
// generator: each entry names a file (or a "%d" pattern over a range of indices) and the
// recipe and settings that synthesise it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct SoundParams {
  std::string recipe;
  double seconds = 0.25;
  double pitch = 880;         // Hz, the sound's main pitch
  double sweep = 1.0;         // end pitch / start pitch for the sweeping recipes
  double gain = 0.8;          // peak level of the finished sound, 0..1
  double decay = 0.1;         // s, time constant of the main ring
  int count = 1;              // events (pings, clicks, voices) the recipe lays down
  std::vector<double> notes;  // semitones above `pitch`, in playing order
  std::string wave = "sine";
  bool loop = false;  // played looped by the game: the end runs seamlessly into the start
  // Music tracks only; their length is bars x 4 beats at `tempo` beats per minute.
  double tempo = 120;
  int bars = 8;
  int root = 60;  // MIDI note of the key's tonic
  std::string scale = "major";
  std::vector<int> progression{0, 5, 3, 4};  // scale degree of each bar's chord, cycled
  std::string drums = "backbeat";
  std::string lead = "square";
};

enum class Format { Mp3, Wav };

struct SoundEntry {
  std::string file;  // the name the game plays
  Format format = Format::Mp3;
  bool music = false;
  int index = 0;  // the pattern's index, 0 for a plain name
  std::uint64_t seed = 0;
  int sampleRate = 44100;
  int kbps = 96;
  SoundParams params;
};

// Reads and checks the recipe file; throws std::runtime_error naming the entry at fault
// (unreadable file, unknown key, bad pattern or range, a format we do not write, duplicates).
std::vector<SoundEntry> loadManifest(const std::filesystem::path& path);

// "TapSFX%d.mp3" with 3 gives "TapSFX3.mp3"; a name without "%d" is returned unchanged.
std::string expandPattern(const std::string& pattern, int index);

}  // namespace soundgen

/*
 * Reads the recipe file and expands it into one checked SoundEntry per output file. loadManifest
 * walks the "sounds" array, rejects unknown keys, then builds an entry for each index of the
 * pattern. paramsOf fills in the settings, the loop adjusts pitch, length and seed, and check runs
 * last, on the final values. Errors are thrown with the entry's name in front, and the first one
 * ends the load.
 */
#include "manifest.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "synth.h"
#include "tools/common/numbered_names.h"
#include "tools/common/json_file.h"

namespace soundgen {
namespace {

using nlohmann::json;

// A mistyped key would otherwise be ignored and its default used without a word. A key newly read
// from an entry must be added here too, or loadManifest refuses it.
const std::set<std::string> kEntryKeys = {"file",  "range",      "values", "recipe",      "seconds",
                                          "pitch", "pitchStep",  "sweep",  "gain",        "decay",
                                          "count", "notes",      "wave",   "loop",        "tempo",
                                          "bars",  "root",       "scale",  "progression", "drums",
                                          "lead",  "sampleRate", "kbps",   "seed",        "note"};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Looks at the text from the last dot on, and case counts: "a.b.mp3" is an MP3, but "a.MP3" is
// refused.
Format formatOf(const std::string& file) {
  const auto dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  if (ext == ".mp3") return Format::Mp3;
  if (ext == ".wav") return Format::Wav;
  fail(file, "no writer for the file type '" + ext + "'");
}

SoundParams paramsOf(const json& e, const json& defaults) {
  // The entry's own value wins, then the defaults for its kind, then the value already in
  // SoundParams. The fallback's type decides the conversion; a JSON value that cannot convert
  // throws json::exception, which loadManifest reports with the pattern.
  auto pick = [&](const char* key, auto fallback) {
    using T = decltype(fallback);
    if (e.contains(key)) return e.at(key).get<T>();
    if (defaults.contains(key)) return defaults.at(key).get<T>();
    return fallback;
  };
  SoundParams p;
  p.recipe = e.at("recipe").get<std::string>();
  p.seconds = pick("seconds", p.seconds);
  p.pitch = pick("pitch", p.pitch);
  // A note in the entry overrides pitch from any source; 69 gives 440 Hz. It is not looked up in
  // the defaults.
  if (e.contains("note")) p.pitch = midiToHz(e.at("note").get<double>());
  p.sweep = pick("sweep", p.sweep);
  p.gain = pick("gain", p.gain);
  p.decay = pick("decay", p.decay);
  p.count = pick("count", p.count);
  p.notes = pick("notes", p.notes);
  p.wave = pick("wave", p.wave);
  p.loop = pick("loop", p.loop);
  p.tempo = pick("tempo", p.tempo);
  p.bars = pick("bars", p.bars);
  p.root = pick("root", p.root);
  p.scale = pick("scale", p.scale);
  p.progression = pick("progression", p.progression);
  p.drums = pick("drums", p.drums);
  p.lead = pick("lead", p.lead);
  return p;
}

// Sees computed values, so music is held to the 30 s limit as well: 16 bars at 120 beats per
// minute last 32 s and are refused. A tempo of 0 has already made seconds infinite and fails the
// first test, not the music one. An empty progression must be stopped here because the composer
// takes a remainder by its size.
void check(const SoundEntry& s) {
  const auto& p = s.params;
  const bool sane = std::isfinite(p.seconds) && p.seconds > 0 && p.seconds <= 30 &&
                    std::isfinite(p.pitch) && p.pitch > 0 && p.pitch < 20000 && p.gain > 0 &&
                    p.gain <= 1 && p.sweep > 0 && p.decay > 0 && p.count >= 1 && p.count <= 200;
  if (!sane)
    fail(s.file, "a setting is out of range (seconds 0..30, pitch, gain 0..1, count 1..200)");
  if (s.music && (p.tempo < 40 || p.tempo > 240 || p.bars < 1 || p.progression.empty())) {
    fail(s.file, "music needs a tempo of 40..240, at least one bar and a chord progression");
  }
  if (s.sampleRate != 22050 && s.sampleRate != 44100)
    fail(s.file, "sample rate must be 22050 or 44100");
  if (s.kbps < 32 || s.kbps > 320) fail(s.file, "kbps must be 32..320");
}

}  // namespace

// Replaces the first "%d" only: "A%dB%d" with 3 gives "A3B%d".
std::string expandPattern(const std::string& pattern, int index) {
  const auto at = pattern.find("%d");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + std::to_string(index) + pattern.substr(at + 2);
}

std::vector<SoundEntry> loadManifest(const std::filesystem::path& path) {
  const json doc = toolscommon::readJsonFile(path);
  if (!doc.is_object() || !doc.contains("sounds") || !doc.at("sounds").is_array()) {
    fail(path.string(), "needs an object with a \"sounds\" array");
  }
  const json effectDefaults = doc.value("effectDefaults", json::object());
  const json musicDefaults = doc.value("musicDefaults", json::object());

  std::vector<SoundEntry> out;
  // Holds expanded names across all entries, so "Tap%d.mp3" reaching 3 clashes with a plain
  // "Tap3.mp3".
  std::set<std::string> seen;
  for (const json& e : doc.at("sounds")) {
    const std::string pattern = e.value("file", "");
    if (pattern.empty()) fail(path.string(), "an entry has no \"file\"");
    for (const auto& [key, value] : e.items()) {
      if (!kEntryKeys.count(key)) fail(pattern, "unknown key \"" + key + "\"");
    }
    if (!e.contains("recipe")) fail(pattern, "no \"recipe\"");
    try {
      const bool music = e.at("recipe") == "music";
      const json& defaults = music ? musicDefaults : effectDefaults;
      const auto indices = toolscommon::numbersOf(e, pattern);
      const double step = e.value("pitchStep", 0.0);  // semitones per index
      for (std::size_t k = 0; k < indices.size(); ++k) {
        SoundEntry s;
        s.file = expandPattern(pattern, indices[k]);
        s.format = formatOf(s.file);
        s.music = music;
        s.index = indices[k];
        s.params = paramsOf(e, defaults);
        // Steps by position in the list, not by the index itself. With indices 5, 6, 7 and a step
        // of 2, the sounds lie 0, 2 and 4 semitones up, the last at 1.26 times the base pitch.
        s.params.pitch *= std::pow(2.0, step * static_cast<double>(k) / 12.0);
        if (music) {
          // Replaces any "seconds" given for music: 8 bars at 120 beats per minute make 16 s.
          s.params.seconds = s.params.bars * 4 * 60.0 / s.params.tempo;
          s.params.loop = true;
        }
        s.sampleRate = e.value("sampleRate", defaults.value("sampleRate", 44100));
        s.kbps = e.value("kbps", defaults.value("kbps", 96));
        // Seeding from the file name keeps a sound's random choices the same when entries are
        // added or reordered. A "seed" in the recipe picks another variation.
        s.seed = hashName(s.file) ^ e.value("seed", std::uint64_t{0});
        check(s);
        if (!seen.insert(s.file).second) fail(s.file, "listed twice");
        out.push_back(std::move(s));
      }
    } catch (const json::exception& ex) {
      fail(pattern, ex.what());
    }
  }
  return out;
}

}  // namespace soundgen

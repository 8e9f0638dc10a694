// wardrobe-soundgen: synthesises every sound the game plays by name into the asset folder,
// with a "sounds.json" listing what it made.
//
//   wardrobe-soundgen --manifest tools/soundgen/sound_recipes.json --out <asset folder>
//
// Everything is rendered and encoded in memory first; a bad recipe writes nothing.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "encode.h"
#include "manifest.h"
#include "render.h"

#include "tools/common/whole_file.h"

namespace fs = std::filesystem;
using toolscommon::writeWholeFile;

namespace {

// A finished sound waiting to be written. The entry pointer refers into main's entries vector,
// which must stay alive and unresized while any Made exists.
struct Made {
  const soundgen::SoundEntry* entry;
  std::vector<unsigned char> bytes;
  std::size_t sampleCount;
};

// Exit code 2 marks a bad command line; main returns 1 when the work itself fails.
int usage() {
  std::fprintf(stderr, "usage: wardrobe-soundgen --manifest FILE --out DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path manifest, outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A flag given last with no value fails the second test and ends in usage(). A repeated flag
    // keeps its last value.
    if (arg == "--manifest" && i + 1 < argc) {
      manifest = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      return usage();
    }
  }
  if (manifest.empty() || outDir.empty()) return usage();

  try {
    const auto entries = soundgen::loadManifest(manifest);
    std::vector<Made> made;
    made.reserve(entries.size());
    for (const auto& e : entries) {
      const std::vector<float> samples = soundgen::renderSound(e);
      auto bytes = e.format == soundgen::Format::Mp3
                       ? soundgen::encodeMp3(samples, e.sampleRate, e.kbps)
                       : soundgen::encodeWav(samples, e.sampleRate);
      // The sample count is kept because the float buffer is gone after this turn, and the listing
      // needs it for the length in seconds.
      made.push_back({&e, std::move(bytes), samples.size()});
    }

    fs::create_directories(outDir);
    nlohmann::json list = nlohmann::json::array();
    std::size_t total = 0;
    for (const auto& m : made) {
      writeWholeFile(outDir / m.entry->file, m.bytes.data(), m.bytes.size());
      total += m.bytes.size();
      // Taken from the samples really rendered, not from the recipe's setting. 10000 samples at
      // 44100 Hz are 0.22676 s, listed as 0.227.
      const double seconds = static_cast<double>(m.sampleCount) / m.entry->sampleRate;
      list.push_back({{"file", m.entry->file},
                      {"kind", m.entry->music ? "music" : "effect"},
                      {"recipe", m.entry->params.recipe},
                      {"loop", m.entry->params.loop || m.entry->music},
                      {"seconds", std::round(seconds * 1000) / 1000},
                      {"sampleRate", m.entry->sampleRate},
                      {"bytes", m.bytes.size()}});
    }
    // nlohmann::json sorts object keys by name, so the order of the fields above does not affect
    // the text.
    const std::string json = nlohmann::json{{"sounds", list}}.dump(2) + "\n";
    // The listing goes out last, when the sounds it names have been written.
    writeWholeFile(outDir / "sounds.json", json.data(), json.size());
    std::printf("wardrobe-soundgen: %zu sounds, %zu bytes into %s\n", made.size(), total,
                outDir.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wardrobe-soundgen: %s\n", e.what());
    return 1;
  }
}

// The looping music tracks: drums, a bass line and pad chords over a bar-by-bar chord
// progression, and a lead melody whose rhythm repeats in two-bar phrases (A A B A). Every
// voice is laid on a looping canvas, so notes ringing past the last bar sound again at the
// start and the track loops without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "render.h"
#include "synth.h"

namespace soundgen {
namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kEighthsPerBar = 8;

std::array<int, 7> scaleSteps(const std::string& name) {
  if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  throw std::runtime_error("unknown scale \"" + name + "\"");
}

// Semitones above the tonic of a scale degree (degree 7 is the octave).
int degreeToSemitones(const std::array<int, 7>& scale, int degree) {
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return scale[static_cast<std::size_t>(degree - octave * 7)] + 12 * octave;
}

struct Grid {
  double eighth;  // s
  double bar;     // s
};

void drums(Canvas& c, const SoundParams& p, const Grid& g, Rng& rng) {
  const bool four = p.drums == "four";
  const bool soft = p.drums == "soft";
  if (!four && !soft && p.drums != "backbeat")
    throw std::runtime_error("unknown drums \"" + p.drums + "\"");
  for (int bar = 0; bar < p.bars; ++bar) {
    const double t0 = bar * g.bar;
    for (int e = 0; e < kEighthsPerBar; ++e) {
      const double t = t0 + e * g.eighth;
      const bool onBeat = e % 2 == 0;
      const int beat = e / 2;
      const bool kick = soft ? e == 0 || e == 5 : four ? onBeat : e == 0 || e == 4 || e == 5;
      if (kick) renderPing(c, t, 150, 48, 0.09, soft ? 0.6 : 0.9);
      if (onBeat && (beat == 1 || beat == 3)) {
        renderNoise(c,
                    {.start = t,
                     .length = 0.25,
                     .tau = soft ? 0.04 : 0.07,
                     .gain = soft ? 0.18 : 0.35,
                     .bandHz = 1800,
                     .bandQ = 0.8},
                    rng);
        renderPing(c, t, 200, 160, 0.04, soft ? 0.12 : 0.25);
      }
      renderNoise(c,
                  {.start = t,
                   .length = 0.08,
                   .attack = 0.0005,
                   .tau = 0.018,
                   .gain = (onBeat ? 0.08 : 0.13) * (soft ? 0.6 : 1.0),
                   .lowHz = 7000},
                  rng);
    }
  }
}

void bass(Canvas& c, const SoundParams& p, const Grid& g, const std::array<int, 7>& scale) {
  // Scale degrees above the chord's root per eighth; -99 rests.
  constexpr int kRest = -99;
  constexpr std::array<int, kEighthsPerBar> kPattern = {0, kRest, 7, kRest, 0, 0, 4, kRest};
  for (int bar = 0; bar < p.bars; ++bar) {
    const int chord = p.progression[static_cast<std::size_t>(bar) % p.progression.size()];
    for (int e = 0; e < kEighthsPerBar; ++e) {
      if (kPattern[static_cast<std::size_t>(e)] == kRest) continue;
      const int semis = degreeToSemitones(scale, chord + kPattern[static_cast<std::size_t>(e)]);
      Tone t{.wave = Wave::Pluck,
             .start = bar * g.bar + e * g.eighth,
             .hold = g.eighth * 0.8,
             .hz = midiToHz(p.root - 24 + semis),
             .gain = 0.5,
             .env = {.attack = 0.005, .decay = 0.1, .sustain = 0.6, .release = 0.05}};
      renderTone(c, t);
    }
  }
}

void pads(Canvas& c, const SoundParams& p, const Grid& g, const std::array<int, 7>& scale) {
  Canvas pad(p.seconds, c.rate(), true);
  for (int bar = 0; bar < p.bars; ++bar) {
    const int chord = p.progression[static_cast<std::size_t>(bar) % p.progression.size()];
    for (int k = 0; k < 3; ++k) {
      Tone t{.wave = Wave::Saw,
             .start = bar * g.bar,
             .hold = g.bar - 0.15,
             .hz = midiToHz(p.root + degreeToSemitones(scale, chord + 2 * k)),
             .gain = 0.18,
             .env = {.attack = 0.12, .decay = 0.3, .sustain = 0.6, .release = 0.3}};
      renderTone(pad, t);
    }
  }
  pad.applyFilter(Biquad::lowPass(1600, 0.7, c.rate()));
  c.mixIn(pad, 1.0);
}

// Onsets of a two-bar phrase on the eighth grid: each slot's note length in eighths, 0 rests.
std::array<int, 2 * kEighthsPerBar> phraseRhythm(Rng& rng) {
  std::array<int, 2 * kEighthsPerBar> onsets{};
  for (std::size_t s = 0; s < onsets.size(); ++s) {
    const double chance = s % 4 == 0 ? 0.85 : s % 2 == 0 ? 0.55 : 0.35;
    onsets[s] = rng.uniform() < chance ? 1 : 0;
  }
  onsets[onsets.size() - 1] = 0;  // breathe before the phrase repeats
  // Each note lasts until the next onset, at most three eighths.
  for (std::size_t s = 0; s < onsets.size(); ++s) {
    if (onsets[s] == 0) continue;
    int len = 1;
    while (s + static_cast<std::size_t>(len) < onsets.size() && len < 3 &&
           onsets[s + static_cast<std::size_t>(len)] == 0) {
      ++len;
    }
    onsets[s] = len;
  }
  return onsets;
}

void melody(Canvas& c, const SoundParams& p, const Grid& g, const std::array<int, 7>& scale,
            Rng& rng) {
  const Wave wave = waveNamed(p.lead);
  const auto rhythmA = phraseRhythm(rng);
  const auto rhythmB = phraseRhythm(rng);
  constexpr int kLow = 5, kHigh = 14;  // scale degrees above the tonic the tune stays within
  int degree = 7;
  for (int bar = 0; bar < p.bars; ++bar) {
    const int phrase = (bar / 2) % 4;
    const auto& rhythm = phrase == 2 ? rhythmB : rhythmA;
    const int chord = p.progression[static_cast<std::size_t>(bar) % p.progression.size()];
    for (int e = 0; e < kEighthsPerBar; ++e) {
      const int len = rhythm[static_cast<std::size_t>((bar % 2) * kEighthsPerBar + e)];
      if (len == 0) continue;
      if (e % 4 == 0) {
        // Strong beats land on a chord tone near the last note.
        int best = degree;
        int bestDistance = 99;
        for (int k = 0; k < 3; ++k) {
          for (int octave = 0; octave <= 14; octave += 7) {
            const int candidate = chord + 2 * k + octave;
            const int distance = std::abs(candidate - degree) + rng.pick(3);
            if (candidate >= kLow && candidate <= kHigh && distance < bestDistance) {
              best = candidate;
              bestDistance = distance;
            }
          }
        }
        degree = best;
      } else {
        constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2};
        degree = std::clamp(degree + kSteps[rng.pick(6)], kLow, kHigh);
      }
      const double start = bar * g.bar + e * g.eighth;
      const double hz = midiToHz(p.root + degreeToSemitones(scale, degree));
      Tone t{.wave = wave,
             .start = start,
             .hold = len * g.eighth * 0.85,
             .hz = hz,
             .gain = 0.32,
             .env = {.attack = 0.008, .decay = 0.1, .sustain = 0.65, .release = 0.08},
             .vibratoHz = 5,
             .vibratoDepth = 0.08};
      renderTone(c, t);
      // A soft echo three sixteenths later.
      t.start += g.eighth * 1.5;
      t.gain = 0.1;
      renderTone(c, t);
    }
  }
}

}  // namespace

std::vector<float> renderMusic(const SoundEntry& entry) {
  SoundParams p = entry.params;
  const auto scale = scaleSteps(p.scale);
  const double beat = 60.0 / p.tempo;
  const Grid grid{beat / 2, beat * kBeatsPerBar};
  p.seconds = grid.bar * p.bars;
  Canvas canvas(p.seconds, entry.sampleRate, true);
  Rng rng(entry.seed);
  drums(canvas, p, grid, rng);
  bass(canvas, p, grid, scale);
  pads(canvas, p, grid, scale);
  melody(canvas, p, grid, scale, rng);
  return canvas.finish(p.gain);
}

}  // namespace soundgen

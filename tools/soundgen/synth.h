// Building blocks of the game's synthesised sounds: a seeded generator, tone and noise
// voices, filters and a sample canvas that can wrap for seamless loops. Samples are floats in
// about -1..1; times are seconds; frequencies are Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr double kTau = 6.283185307179586;

// SplitMix64: small, fast and the same on every platform, so a sound is a pure function of
// its recipe and its seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int pick(int count);  // uniform in [0, count)

 private:
  std::uint64_t state_;
};

// FNV-1a, used to give every file its own seed from its name.
std::uint64_t hashName(std::string_view name);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

class Biquad;

// Samples laid down by absolute index. A looping canvas folds whatever rings past its end back
// onto its start, so the last sample leads smoothly into the first; a one-shot canvas drops it.
class Canvas {
 public:
  Canvas(double seconds, int sampleRate, bool loop);
  void add(std::size_t index, double value);
  [[nodiscard]] std::size_t size() const { return samples_.size(); }
  [[nodiscard]] int rate() const { return rate_; }
  [[nodiscard]] bool loops() const { return loop_; }
  [[nodiscard]] std::size_t at(double seconds) const;
  // Scales the whole canvas so its peak is `peak`; a one-shot also gets short fades at both
  // ends so it never starts or stops with a click.
  std::vector<float> finish(double peak) const;
  // Runs every sample through `filter`. A looping canvas is filtered as a ring: one warm-up
  // pass settles the filter's state so the seam carries no step.
  void applyFilter(Biquad filter);
  void mixIn(const Canvas& other, double gain);

 private:
  std::vector<double> samples_;
  int rate_;
  bool loop_;
};

// Second-order filter (bilinear-transform designs); state is per instance.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q, int rate);
  static Biquad highPass(double hz, double q, int rate);
  static Biquad bandPass(double hz, double q, int rate);
  double process(double x);
  // Re-tunes a band-pass in place, keeping its state (for sweeps).
  void retuneBandPass(double hz, double q, int rate);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Triangle, Square, Saw, Pluck };

// One sample of a band-limited periodic wave at `phase` cycles (harmonics kept under
// `maxHarmonicHz` so nothing folds back at the sample rate).
double waveSample(Wave wave, double phase, double fundamentalHz, double maxHarmonicHz);

// Attack-decay-sustain-release amplitude at time t of a note held for `hold` seconds.
struct Adsr {
  double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.05;
  [[nodiscard]] double at(double t, double hold) const;
  [[nodiscard]] double length(double hold) const { return hold + release; }
};

// A tone whose pitch may glide exponentially from `hz` to `endHz` over its length.
struct Tone {
  Wave wave = Wave::Sine;
  double start = 0, hold = 0.1, hz = 440, endHz = 0;  // endHz 0: no glide
  double gain = 1.0;
  Adsr env;
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};
void renderTone(Canvas& canvas, const Tone& tone);

// An exponentially decaying sine (drums, bells, pings): amplitude exp(-t / tau).
void renderPing(Canvas& canvas, double start, double hz, double endHz, double tau, double gain);

// A burst of filtered noise with an exponential decay `tau`, after an `attack` ramp.
struct NoiseBurst {
  double start = 0, length = 0.1, attack = 0.001, tau = 0.03, gain = 1.0;
  double lowHz = 0, highHz = 0;  // 0: that side unfiltered
  double bandHz = 0, bandQ = 1;  // 0: no band-pass
};
void renderNoise(Canvas& canvas, const NoiseBurst& burst, Rng& rng);

}  // namespace soundgen

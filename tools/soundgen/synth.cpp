/*
 * The sound generator's building blocks: random numbers, a sample canvas, filters, waveforms and
 * envelopes. renderTone, renderPing and renderNoise each compute one event sample by sample and
 * add it to a Canvas, so events overlap by summing. Levels may pass 1 while mixing; Canvas::finish
 * scales the sum to the wanted peak at the end. The random numbers and name hash use fixed integer
 * arithmetic, so a given seed repeats the same sequence.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

// SplitMix64: a counter stepped by an odd constant, then mixed. Unsigned wraparound is part of the
// method.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and always
// below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// A count of 1 or less returns 0 without drawing, so the generator does not advance.
int Rng::pick(int count) {
  return count <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

// FNV-1a. The cast to unsigned char gives the same hash whether or not char is signed; a changed
// hash would change the seeds built from it.
std::uint64_t hashName(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// At least one sample is allocated, which keeps the remainder in add from dividing by zero.
Canvas::Canvas(double seconds, int sampleRate, bool loop)
    : samples_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0),
      rate_(sampleRate),
      loop_(loop) {}

// Past the end, a looping canvas wraps, so on 1000 samples index 1005 lands on 5. A one-shot
// canvas drops the value.
void Canvas::add(std::size_t index, double value) {
  if (index < samples_.size()) {
    samples_[index] += value;
  } else if (loop_) {
    samples_[index % samples_.size()] += value;
  }
}

std::size_t Canvas::at(double seconds) const {
  return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate_)));
}

// Scales the loudest sample to the given peak; a silent canvas stays silent instead of dividing by
// zero. One-shot sounds get a 1 ms fade in and a 10 ms fade out (44 and 441 samples at 44100 Hz),
// each capped at a quarter of the length so they cannot overlap. Loops get none, as a fade would
// be heard at the seam.
std::vector<float> Canvas::finish(double peak) const {
  double top = 0;
  for (double s : samples_) top = std::max(top, std::abs(s));
  const double scale = top > 0 ? peak / top : 0.0;
  std::vector<float> out(samples_.size());
  const std::size_t n = out.size();
  const std::size_t fadeIn = loop_ ? 0 : std::min<std::size_t>(n / 4, rate_ / 1000);
  const std::size_t fadeOut = loop_ ? 0 : std::min<std::size_t>(n / 4, rate_ / 100);
  for (std::size_t i = 0; i < n; ++i) {
    double g = scale;
    if (i < fadeIn) g *= static_cast<double>(i) / static_cast<double>(fadeIn);
    if (n - 1 - i < fadeOut) g *= static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut);
    out[i] = static_cast<float>(samples_[i] * g);
  }
  return out;
}

void Canvas::applyFilter(Biquad filter) {
  // The first pass only warms up the filter, so the second starts with the state left by the
  // loop's end. Starting from rest would leave a jump at the seam.
  if (loop_) {
    for (double s : samples_) filter.process(s);
  }
  for (double& s : samples_) s = filter.process(s);
}

void Canvas::mixIn(const Canvas& other, double gain) {
  const std::size_t n = std::min(samples_.size(), other.samples_.size());
  for (std::size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
}

namespace {

struct Coefficients {
  double w0, cosw, alpha;
};

// Shared by the three filter types. The frequency is held between 10 Hz and 0.45 of the rate
// (19845 Hz at 44100), below the half-rate limit, and the floor on q avoids a division by zero.
Coefficients design(double hz, double q, int rate) {
  const double f = std::clamp(hz, 10.0, 0.45 * rate);
  const double w0 = kTau * f / rate;
  return {w0, std::cos(w0), std::sin(w0) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

// Dividing by a0 here saves process from doing it per sample. The coefficients give a gain of 1 at
// 0 Hz.
Biquad Biquad::lowPass(double hz, double q, int rate) {
  const auto c = design(hz, q, rate);
  const double a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 - c.cosw) / 2 / a0;
  f.b1_ = (1 - c.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c.cosw / a0;
  f.a2_ = (1 - c.alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double hz, double q, int rate) {
  const auto c = design(hz, q, rate);
  const double a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 + c.cosw) / 2 / a0;
  f.b1_ = -(1 + c.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c.cosw / a0;
  f.a2_ = (1 - c.alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double hz, double q, int rate) {
  Biquad f;
  f.retuneBandPass(hz, q, rate);
  return f;
}

// Replaces the coefficients but keeps the stored past samples, so a filter can be retuned in
// mid-sound without restarting.
void Biquad::retuneBandPass(double hz, double q, int rate) {
  const auto c = design(hz, q, rate);
  const double a0 = 1 + c.alpha;
  b0_ = c.alpha / a0;
  b1_ = 0;
  b2_ = -c.alpha / a0;
  a1_ = -2 * c.cosw / a0;
  a2_ = (1 - c.alpha) / a0;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double waveSample(Wave wave, double phase, double fundamentalHz, double maxHarmonicHz) {
  constexpr double kPi = kTau / 2;
  // Harmonics stop below maxHarmonicHz to avoid aliasing, and at 16 to fit the array. With a 12000
  // Hz ceiling, 880 Hz gets 13 and 440 Hz would get 27 but is cut to 16.
  const int limit =
      std::clamp(static_cast<int>(maxHarmonicHz / std::max(fundamentalHz, 1.0)), 1, 16);
  const double theta = kTau * phase;
  if (wave == Wave::Sine) return std::sin(theta);
  // sin(k theta) for k = 1..limit by the recurrence sin(k t) = 2 cos t sin((k-1) t) - sin((k-2) t),
  // two library calls per sample instead of one per harmonic.
  std::array<double, 17> h{};
  h[1] = std::sin(theta);
  const double twoCos = 2 * std::cos(theta);
  for (int k = 2; k <= limit; ++k)
    h[static_cast<std::size_t>(k)] =
        twoCos * h[static_cast<std::size_t>(k - 1)] - h[static_cast<std::size_t>(k - 2)];
  double sum = 0;
  switch (wave) {
    case Wave::Sine:
      break;
    case Wave::Square:
      for (int k = 1; k <= limit; k += 2) sum += h[static_cast<std::size_t>(k)] / k;
      return sum * 4 / kPi * 0.8;
    case Wave::Saw:
      for (int k = 1; k <= limit; ++k) sum += h[static_cast<std::size_t>(k)] / k;
      return sum * 2 / kPi * 0.8;
    case Wave::Triangle:
      for (int k = 1; k <= limit; k += 2) {
        // The sign alternates over the odd harmonics: plus for 1, minus for 3, plus for 5.
        sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * h[static_cast<std::size_t>(k)] / (k * k);
      }
      return sum * 8 / (kPi * kPi);
    case Wave::Pluck:
      sum = h[1];
      if (limit >= 2) sum += 0.5 * h[2];
      if (limit >= 3) sum += 0.25 * h[3];
      // 1.75 is the sum of the weights 1, 0.5 and 0.25, so the result stays within -1..1.
      return sum / 1.75;
  }
  return 0;
}

// Release starts from the level reached at the end of the hold, so a short note does not jump:
// with a 0.1 s attack and a 0.05 s hold it falls from 0.5. A zero attack or decay skips its
// branch, and so its division.
double Adsr::at(double t, double hold) const {
  if (t < 0) return 0;
  auto held = [this](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t <= hold) return held(t);
  if (release <= 0) return 0;
  return std::max(0.0, held(hold) * (1.0 - (t - hold) / release));
}

void renderTone(Canvas& canvas, const Tone& tone) {
  const int rate = canvas.rate();
  const double len = tone.env.length(tone.hold);
  const std::size_t first = canvas.at(tone.start);
  const auto count = static_cast<std::size_t>(len * rate);
  const double maxHz = std::min(0.45 * rate, 12000.0);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / rate;
    double hz = tone.hz;
    // Glides by equal ratios in equal times, as the ear hears pitch: 880 to 440 Hz passes 622 Hz
    // halfway.
    if (tone.endHz > 0) hz = tone.hz * std::pow(tone.endHz / tone.hz, u / len);
    if (tone.vibratoDepth > 0) {
      hz *= std::pow(2.0, tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * u) / 12.0);
    }
    // Phase is summed step by step because the pitch may change; computing it from hz times u
    // would make the wave jump. Only the fraction is kept, since a whole cycle changes nothing.
    phase += hz / rate;
    phase -= std::floor(phase);
    canvas.add(first + i,
               tone.gain * tone.env.at(u, tone.hold) * waveSample(tone.wave, phase, hz, maxHz));
  }
}

void renderPing(Canvas& canvas, double start, double hz, double endHz, double tau, double gain) {
  const int rate = canvas.rate();
  const std::size_t first = canvas.at(start);
  // After seven time constants the ring is down to about 0.0009 of its level, so the cut is not
  // heard.
  const auto count = static_cast<std::size_t>(tau * 7 * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / rate;
    // The pitch settles faster than the ring fades. From 150 to 48 Hz with tau 0.09, it is near
    // 85.5 Hz after 0.036 s. An endHz of 0 keeps the pitch steady.
    const double f = endHz > 0 ? endHz + (hz - endHz) * std::exp(-u / (tau * 0.4)) : hz;
    phase += f / rate;
    phase -= std::floor(phase);
    const double attack = std::min(1.0, u * 2000.0);  // 0.5 ms, against a click at the onset
    canvas.add(first + i, gain * attack * std::exp(-u / tau) * std::sin(kTau * phase));
  }
}

void renderNoise(Canvas& canvas, const NoiseBurst& burst, Rng& rng) {
  const int rate = canvas.rate();
  const std::size_t first = canvas.at(burst.start);
  const auto count = static_cast<std::size_t>(burst.length * rate);
  // A filter whose frequency is 0 is built with a stand-by value but skipped in the loop.
  Biquad hp = Biquad::highPass(burst.lowHz > 0 ? burst.lowHz : 10.0, 0.707, rate);
  Biquad lp = Biquad::lowPass(burst.highHz > 0 ? burst.highHz : 0.45 * rate, 0.707, rate);
  Biquad bp = Biquad::bandPass(burst.bandHz > 0 ? burst.bandHz : 1000.0, burst.bandQ, rate);
  for (std::size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / rate;
    // One number is drawn per sample whatever the filters, so changing a burst's length shifts all
    // later draws from the shared generator.
    double x = rng.bipolar();
    if (burst.lowHz > 0) x = hp.process(x);
    if (burst.highHz > 0) x = lp.process(x);
    if (burst.bandHz > 0) x = bp.process(x) * 2.0;
    // Decay counts from the end of the attack, so the envelope reaches 1 first. A zero attack
    // starts at full level and is never divided by.
    const double env = (u < burst.attack ? u / burst.attack : 1.0) *
                       std::exp(-std::max(0.0, u - burst.attack) / burst.tau);
    canvas.add(first + i, burst.gain * env * x);
  }
}

}  // namespace soundgen

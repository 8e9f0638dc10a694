// The one-shot (and short looping) effects: taps, clicks, pops, bells, ticks, coins, whooshes,
// a ratchet, sparkles, little fanfares, a magic shimmer, a thud, chat blips and a cheering crowd.
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "render.h"
#include "synth.h"

namespace soundgen {
namespace {

using Recipe = std::function<void(Canvas&, const SoundParams&, Rng&)>;

double semis(double hz, double semitones) { return hz * std::pow(2.0, semitones / 12.0); }

// A soft button tap: a short pitched knock with a falling chirp and a breath of noise.
void tap(Canvas& c, const SoundParams& p, Rng& rng) {
  const double tau = p.decay * rng.range(0.85, 1.15);
  renderPing(c, 0, p.pitch * 1.6, p.pitch, tau, 1.0);
  renderPing(c, 0, p.pitch * 2.01, 0, tau * 0.4, 0.3);
  renderNoise(c, {.length = 0.01, .tau = 0.002, .gain = 0.35, .lowHz = 3000}, rng);
}

// A crisp mechanical click over a small body resonance.
void click(Canvas& c, const SoundParams& p, Rng& rng) {
  renderNoise(c,
              {.length = 0.03,
               .attack = 0.0005,
               .tau = p.decay * 0.3,
               .gain = 1.2,
               .bandHz = p.pitch,
               .bandQ = 3},
              rng);
  renderPing(c, 0, p.pitch * 0.5, p.pitch * 0.35, p.decay, 0.5);
}

// A bubble pop: a sine that sweeps up (a window opening) or down (closing).
void pop(Canvas& c, const SoundParams& p, Rng& rng) {
  Tone t{.start = 0,
         .hold = p.seconds * 0.55,
         .hz = p.pitch,
         .endHz = p.pitch * p.sweep,
         .env = {.attack = 0.003, .decay = 0.05, .sustain = 0.7, .release = p.seconds * 0.4}};
  renderTone(c, t);
  t.hz *= 2;
  t.endHz *= 2;
  t.gain = 0.25;
  renderTone(c, t);
  renderNoise(c, {.length = 0.01, .tau = 0.002, .gain = 0.2, .bandHz = 2500, .bandQ = 2}, rng);
}

// A struck bell: inharmonic partials, the high ones dying first.
void bell(Canvas& c, const SoundParams& p, Rng& rng) {
  constexpr double kRatios[] = {1.0, 2.0, 2.76, 4.07, 5.40};
  constexpr double kGains[] = {1.0, 0.55, 0.4, 0.22, 0.15};
  for (int k = 0; k < 5; ++k) {
    renderPing(c, 0, p.pitch * kRatios[k] * (1 + 0.002 * rng.bipolar()), 0,
               p.decay / std::sqrt(kRatios[k]), kGains[k]);
  }
  renderNoise(c, {.length = 0.02, .tau = 0.004, .gain = 0.3, .lowHz = 2000}, rng);
}

// A clock's tick: a bright click and a short woody knock.
void tick(Canvas& c, const SoundParams& p, Rng& rng) {
  renderNoise(c,
              {.length = 0.02,
               .attack = 0.0003,
               .tau = 0.004,
               .gain = 0.9,
               .bandHz = p.pitch * 2.5,
               .bandQ = 4},
              rng);
  renderPing(c, 0, p.pitch, 0, p.decay * 0.5, 0.6);
  renderPing(c, 0, p.pitch * 0.5, 0, p.decay, 0.35);
}

// A coin: two bright notes a fourth apart, the second ringing out.
void coin(Canvas& c, const SoundParams& p, Rng&) {
  const double first = std::min(0.07, p.seconds * 0.25);
  Tone a{.wave = Wave::Square,
         .start = 0,
         .hold = first,
         .hz = p.pitch,
         .gain = 0.45,
         .env = {.attack = 0.002, .decay = 0.02, .sustain = 0.9, .release = 0.005}};
  renderTone(c, a);
  Tone b{.wave = Wave::Square,
         .start = first,
         .hold = p.seconds - first - 0.02,
         .hz = semis(p.pitch, 5),
         .gain = 0.45,
         .env = {.attack = 0.002, .decay = p.seconds - first, .sustain = 0.0, .release = 0.02}};
  renderTone(c, b);
  renderPing(c, first, semis(p.pitch, 17), 0, p.decay, 0.25);
}

// A shower of coins: metallic pings at random moments, pitches from a pentatonic set.
void jingle(Canvas& c, const SoundParams& p, Rng& rng) {
  constexpr double kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16};
  for (int i = 0; i < p.count; ++i) {
    const double t = rng.range(0, p.seconds * 0.55);
    const double f = semis(p.pitch, kSteps[rng.pick(8)]);
    const double g = rng.range(0.5, 1.0);
    renderPing(c, t, f, 0, p.decay, g);
    renderPing(c, t, f * 2.0, 0, p.decay * 0.4, g * 0.3);
    renderPing(c, t, f * 3.01, 0, p.decay * 0.25, g * 0.2);
  }
}

// Air moving past: noise through a band-pass that sweeps from `pitch` to pitch x sweep, in a
// swell that peaks a little before the middle.
void whoosh(Canvas& c, const SoundParams& p, Rng& rng) {
  const int rate = c.rate();
  const auto n = c.size();
  Biquad band = Biquad::bandPass(p.pitch, 1.2, rate);
  Biquad low = Biquad::lowPass(p.pitch * 0.6, 0.7, rate);
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    if (i % 32 == 0) band.retuneBandPass(p.pitch * std::pow(p.sweep, u), 1.2, rate);
    const double swell = u < 0.4 ? std::pow(u / 0.4, 1.5) : std::pow((1 - u) / 0.6, 2.0);
    const double x = rng.bipolar();
    c.add(i, swell * (band.process(x) * 2.5 + low.process(x) * 0.4));
  }
}

// A spinning reel's ratchet: evenly spaced clicks, `count` per second, so it loops evenly.
void ratchet(Canvas& c, const SoundParams& p, Rng& rng) {
  const int clicks = static_cast<int>(std::lround(p.count * p.seconds));
  for (int i = 0; i < clicks; ++i) {
    const double t = i * p.seconds / clicks;
    renderNoise(c,
                {.start = t,
                 .length = 0.02,
                 .attack = 0.0003,
                 .tau = 0.003,
                 .gain = 0.8,
                 .bandHz = p.pitch * (1 + 0.08 * rng.bipolar()),
                 .bandQ = 5},
                rng);
    renderPing(c, t, p.pitch * 0.4, 0, 0.006, i % 2 == 0 ? 0.4 : 0.25);
  }
}

// High glassy pings scattered in time over a faint shimmer of air.
void sparkleInto(Canvas& c, const SoundParams& p, Rng& rng, double from, double to) {
  constexpr double kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  for (int i = 0; i < p.count; ++i) {
    const double t = rng.range(from, to);
    const double f = semis(p.pitch, kSteps[rng.pick(10)]);
    renderPing(c, t, f, 0, p.decay * rng.range(0.6, 1.4), rng.range(0.3, 1.0));
  }
  renderNoise(c,
              {.start = from,
               .length = p.seconds - from,
               .attack = (to - from) * 0.5,
               .tau = p.seconds,
               .gain = 0.08,
               .lowHz = 7000},
              rng);
}

void sparkle(Canvas& c, const SoundParams& p, Rng& rng) {
  sparkleInto(c, p, rng, 0, p.loop ? p.seconds : p.seconds * 0.65);
}

// A little tune of plucked notes, one after another (fanfares, chimes, buzzers).
void arpeggio(Canvas& c, const SoundParams& p, Rng&) {
  const std::vector<double> notes = p.notes.empty() ? std::vector<double>{0, 4, 7, 12} : p.notes;
  const double step = p.seconds / (static_cast<double>(notes.size()) + 2.0);
  const Wave wave = waveNamed(p.wave);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const bool last = k + 1 == notes.size();
    const double start = step * static_cast<double>(k);
    const double hold = last ? p.seconds - start - p.decay * 1.5 : step * 1.1;
    Tone t{.wave = wave,
           .start = start,
           .hold = std::max(hold, 0.02),
           .hz = semis(p.pitch, notes[k]),
           .gain = 0.7,
           .env = {.attack = 0.004, .decay = 0.12, .sustain = 0.45, .release = p.decay * 1.5}};
    renderTone(c, t);
    renderPing(c, start, semis(p.pitch, notes[k] + 12), 0, p.decay, 0.25);
  }
}

// Magic: a rising, wavering tone with sparkles arriving on top.
void magic(Canvas& c, const SoundParams& p, Rng& rng) {
  Tone t{
      .start = 0,
      .hold = p.seconds * 0.6,
      .hz = p.pitch * 0.5,
      .endHz = p.pitch * 0.5 * p.sweep,
      .gain = 0.5,
      .env = {.attack = p.seconds * 0.3, .decay = 0.1, .sustain = 0.8, .release = p.seconds * 0.35},
      .vibratoHz = 6,
      .vibratoDepth = 0.3};
  renderTone(c, t);
  sparkleInto(c, p, rng, p.seconds * 0.2, p.seconds * 0.75);
}

// A lid or box knocking down: a low falling drum note, a muffled noise and a small creak.
void thud(Canvas& c, const SoundParams& p, Rng& rng) {
  renderPing(c, 0, p.pitch, p.pitch * 0.6, p.decay, 1.0);
  renderNoise(c, {.length = 0.2, .tau = p.decay * 0.6, .gain = 0.6, .highHz = 500}, rng);
  renderPing(c, 0.01, p.pitch * 2.4, 0, p.decay * 0.4, 0.3);
}

// Chat blips: short rising "bloop"s at random pitches.
void chat(Canvas& c, const SoundParams& p, Rng& rng) {
  for (int i = 0; i < p.count; ++i) {
    const double hz = p.pitch * rng.range(0.8, 1.3);
    Tone t{.start = i * p.seconds / p.count,
           .hold = 0.05,
           .hz = hz,
           .endHz = hz * 1.6,
           .gain = 0.8,
           .env = {.attack = 0.004, .decay = 0.03, .sustain = 0.8, .release = 0.03}};
    renderTone(c, t);
  }
}

// A cheering crowd: many voices gliding up through vowel-like formants, claps and a
// background roar, swelling in and dying away.
void cheer(Canvas& c, const SoundParams& p, Rng& rng) {
  Canvas voices(p.seconds, c.rate(), c.loops());
  for (int i = 0; i < p.count; ++i) {
    const double hz = rng.range(p.pitch * 0.7, p.pitch * 1.8);
    Tone t{.wave = Wave::Saw,
           .start = rng.range(0, p.seconds * 0.25),
           .hold = rng.range(p.seconds * 0.25, p.seconds * 0.55),
           .hz = hz,
           .endHz = hz * rng.range(1.1, 1.45),
           .gain = rng.range(0.4, 1.0),
           .env = {.attack = 0.08, .decay = 0.2, .sustain = 0.7, .release = p.seconds * 0.25},
           .vibratoHz = rng.range(4.5, 7.0),
           .vibratoDepth = 0.4};
    renderTone(voices, t);
  }
  Canvas first = voices;
  first.applyFilter(Biquad::bandPass(750, 1.5, c.rate()));
  voices.applyFilter(Biquad::bandPass(1250, 1.8, c.rate()));
  c.mixIn(first, 1.0);
  c.mixIn(voices, 0.7);
  for (int i = 0; i < p.count * 2; ++i) {
    renderNoise(c,
                {.start = rng.range(0, p.seconds * 0.75),
                 .length = 0.05,
                 .attack = 0.0005,
                 .tau = 0.01,
                 .gain = rng.range(0.15, 0.35),
                 .bandHz = 1600,
                 .bandQ = 1},
                rng);
  }
  renderNoise(c,
              {.length = p.seconds,
               .attack = p.seconds * 0.2,
               .tau = p.seconds * 0.5,
               .gain = 0.12,
               .bandHz = 1000,
               .bandQ = 0.6},
              rng);
}

const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> table = {
      {"tap", tap},         {"click", click},     {"pop", pop},           {"bell", bell},
      {"tick", tick},       {"coin", coin},       {"jingle", jingle},     {"whoosh", whoosh},
      {"ratchet", ratchet}, {"sparkle", sparkle}, {"arpeggio", arpeggio}, {"magic", magic},
      {"thud", thud},       {"chat", chat},       {"cheer", cheer},
  };
  return table;
}

}  // namespace

Wave waveNamed(const std::string& name) {
  static const std::map<std::string, Wave> table = {{"sine", Wave::Sine},
                                                    {"triangle", Wave::Triangle},
                                                    {"square", Wave::Square},
                                                    {"saw", Wave::Saw},
                                                    {"pluck", Wave::Pluck}};
  const auto it = table.find(name);
  if (it == table.end()) throw std::runtime_error("unknown wave \"" + name + "\"");
  return it->second;
}

std::vector<float> renderSound(const SoundEntry& entry) {
  if (entry.music) return renderMusic(entry);
  const auto it = recipes().find(entry.params.recipe);
  if (it == recipes().end()) {
    throw std::runtime_error(entry.file + ": unknown recipe \"" + entry.params.recipe + "\"");
  }
  Canvas canvas(entry.params.seconds, entry.sampleRate, entry.params.loop);
  Rng rng(entry.seed);
  it->second(canvas, entry.params, rng);
  return canvas.finish(entry.params.gain);
}

}  // namespace soundgen

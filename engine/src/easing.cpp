#include "engine/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kBack = 1.70158;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every curve is an "in" shape; its "out" and "in-out" forms are derived from it, so the three
// directions of a shape always agree. `param` is the back overshoot or the elastic period.
using InShape = double (*)(double t, double param);

double linearIn(double t, double) { return t; }
double backIn(double t, double s) { return t * t * ((s + 1.0) * t - s); }
double elasticIn(double t, double p) {
  const double u = t - 1.0;
  return -std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * kTwoPi / p);
}
double expoIn(double t, double) { return std::pow(2.0, 10.0 * (t - 1.0)); }

enum class Direction { In, Out, InOut };

struct CurveEntry {
  InShape shape;
  Direction direction;
  // The back overshoot for this curve; the elastic curves take the caller's period instead.
  double backOvershoot = kBack;
  bool usesPeriod = false;
};

// Indexed by EaseCurve, in its order.
constexpr std::array<CurveEntry, 9> kCurves = {{
    {linearIn, Direction::In},
    {backIn, Direction::In},
    {backIn, Direction::Out},
    {backIn, Direction::InOut, kBack * 1.525},
    {elasticIn, Direction::In, 0.0, true},
    {elasticIn, Direction::Out, 0.0, true},
    {elasticIn, Direction::InOut, 0.0, true},
    {expoIn, Direction::In},
    {expoIn, Direction::Out},
}};
static_assert(kCurves.size() == static_cast<std::size_t>(EaseCurve::ExpoOut) + 1);

double applyDirection(const CurveEntry& c, double t, double param) {
  switch (c.direction) {
    case Direction::In:
      return c.shape(t, param);
    case Direction::Out:
      return 1.0 - c.shape(1.0 - t, param);
    case Direction::InOut:
      return t < 0.5 ? c.shape(t * 2.0, param) / 2.0 : 1.0 - c.shape(2.0 - t * 2.0, param) / 2.0;
  }
  return t;
}

}  // namespace

float ease(EaseCurve curve, float tf, float periodf) {
  const double t = std::clamp(static_cast<double>(tf), 0.0, 1.0);
  // Exact ends for every curve, whatever the rounding inside the formulas.
  if (t == 0.0 || t == 1.0) return static_cast<float>(t);
  const auto index = static_cast<std::size_t>(curve);
  if (index >= kCurves.size()) return static_cast<float>(t);
  const CurveEntry& entry = kCurves[index];
  // A period of 0 would divide by zero; 0.45 stands in for it.
  const double period = periodf > 0.f ? static_cast<double>(periodf) : 0.45;
  return static_cast<float>(applyDirection(entry, t, entry.usesPeriod ? period : entry.backOvershoot));
}

}  // namespace engine

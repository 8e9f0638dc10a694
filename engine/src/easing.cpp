#include "engine/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double backIn(double t, double s) { return t * t * ((s + 1.0) * t - s); }
double backOut(double t, double s) {
  t -= 1.0;
  return t * t * ((s + 1.0) * t + s) + 1.0;
}

}  // namespace

float ease(EaseCurve curve, float tf, float periodf) {
  const double t = std::clamp(static_cast<double>(tf), 0.0, 1.0);
  // A period of 0 would divide by zero; 0.45 stands in for it.
  const double p = periodf > 0.f ? static_cast<double>(periodf) : 0.45;
  // Exact ends for every curve, whatever the rounding inside the formulas.
  if (t == 0.0 || t == 1.0) return static_cast<float>(t);
  double v = t;
  switch (curve) {
    case EaseCurve::Linear:
      break;
    case EaseCurve::BackIn:
      v = backIn(t, kBack);
      break;
    case EaseCurve::BackOut:
      v = backOut(t, kBack);
      break;
    case EaseCurve::BackInOut:
      v = t < 0.5 ? backIn(t * 2.0, kBackInOut) / 2.0 : backOut(t * 2.0 - 1.0, kBackInOut) / 2.0 + 0.5;
      break;
    case EaseCurve::ElasticIn:
      if (t > 0.0 && t < 1.0) {
        const double u = t - 1.0;
        v = -std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * kTwoPi / p);
      }
      break;
    case EaseCurve::ElasticOut:
      if (t > 0.0 && t < 1.0) v = std::pow(2.0, -10.0 * t) * std::sin((t - p / 4.0) * kTwoPi / p) + 1.0;
      break;
    case EaseCurve::ElasticInOut:
      if (t > 0.0 && t < 1.0) {
        const double u = t * 2.0 - 1.0;
        const double wave = std::sin((u - p / 4.0) * kTwoPi / p);
        v = u < 0.0 ? -0.5 * std::pow(2.0, 10.0 * u) * wave
                    : std::pow(2.0, -10.0 * u) * wave * 0.5 + 1.0;
      }
      break;
    case EaseCurve::ExpoIn:
      v = t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
      break;
    case EaseCurve::ExpoOut:
      v = t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
      break;
  }
  return static_cast<float>(v);
}

}  // namespace engine

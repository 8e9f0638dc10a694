#include "engine/geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

AffineTransform AffineTransform::inverted() const {
  const float det = a * d - b * c;
  if (det == 0.f) {
    // A collapsed node (scale 0) has no point under any world point: every point maps to NaN,
    // so containment tests on the result always fail instead of hitting a hidden pop-up.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {0.f, 0.f, 0.f, 0.f, nan, nan};
  }
  const float inv = 1.f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  const Vec2 p0 = apply({r.minX(), r.minY()});
  const Vec2 p1 = apply({r.maxX(), r.minY()});
  const Vec2 p2 = apply({r.minX(), r.maxY()});
  const Vec2 p3 = apply({r.maxX(), r.maxY()});
  const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
  const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
  const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
  const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine

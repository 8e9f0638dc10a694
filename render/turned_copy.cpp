#include "render/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rendering {
namespace {

// Narrows [lo, hi) to the x where a*x + b lies in [0, size).
void keepInside(float a, float b, float size, float& lo, float& hi) {
  if (a == 0.f) {
    if (b < 0.f || b >= size) hi = lo;
    return;
  }
  float x0 = (0.f - b) / a;
  float x1 = (size - b) / a;
  if (x0 > x1) std::swap(x0, x1);
  lo = std::max(lo, x0);
  hi = std::min(hi, x1);
}

// SDL's blending of one source pixel onto one output pixel: the tint and the alpha applied,
// the colour weighted by its alpha, then blended by alpha or added.
struct Blend {
  std::uint32_t r, g, b, a;  // the call's tint and alpha
  bool tinted, faded, add, keepX;

  [[nodiscard]] std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const {
    std::uint32_t sa = s >> 24;
    std::uint32_t sr = (s >> 16) & 0xFFu, sg = (s >> 8) & 0xFFu, sb = s & 0xFFu;
    if (tinted) {
      sr = sr * r / 255u;
      sg = sg * g / 255u;
      sb = sb * b / 255u;
    }
    if (faded) sa = sa * a / 255u;
    if (sa < 255u) {
      sr = sr * sa / 255u;
      sg = sg * sa / 255u;
      sb = sb * sa / 255u;
    }
    std::uint32_t dr = (d >> 16) & 0xFFu, dg = (d >> 8) & 0xFFu, db = d & 0xFFu;
    std::uint32_t da = keepX ? 255u : d >> 24;
    if (add) {
      dr = std::min(255u, dr + sr);
      dg = std::min(255u, dg + sg);
      db = std::min(255u, db + sb);
    } else {
      dr = sr + (255u - sa) * dr / 255u;
      dg = sg + (255u - sa) * dg / 255u;
      db = sb + (255u - sa) * db / 255u;
      da = sa + (255u - sa) * da / 255u;
    }
    // An output without alpha keeps its unused byte as it was.
    const std::uint32_t top = keepX ? d & 0xFF000000u : da << 24;
    return top | dr << 16 | dg << 8 | db;
  }
};

#if defined(__SSE2__)
// The same blending, four pixels at a time: each byte widened to 16 bits, the divisions by 255
// exact ((x + 1 + (x >> 8)) >> 8 is x / 255 for every product of two bytes).
struct Blend4 {
  __m128i mods;         // tint and alpha, per byte lane
  __m128i colourLanes;  // 0xFFFF in the three colour lanes of each pixel
  __m128i alphaLanes;   // 0xFFFF in the alpha lane
  __m128i keepTop;      // an output without alpha: its unused bytes kept
  bool modulate, add, keepX;

  explicit Blend4(const Blend& b)
      : mods(_mm_set_epi16(static_cast<short>(b.a), static_cast<short>(b.r), static_cast<short>(b.g),
                           static_cast<short>(b.b), static_cast<short>(b.a), static_cast<short>(b.r),
                           static_cast<short>(b.g), static_cast<short>(b.b))),
        colourLanes(_mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
        alphaLanes(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0)),
        keepTop(_mm_set1_epi32(static_cast<int>(0xFF000000u))),
        modulate(b.tinted || b.faded),
        add(b.add),
        keepX(b.keepX) {}

  static __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
  }
  static __m128i alphaOf(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }

  // Two pixels widened: tinted, faded and weighted by their alpha (the alpha lane keeps it).
  [[nodiscard]] __m128i source(__m128i v) const {
    if (modulate) v = div255(_mm_mullo_epi16(v, mods));
    const __m128i factor = _mm_or_si128(_mm_and_si128(alphaOf(v), colourLanes),
                                        _mm_and_si128(_mm_set1_epi16(255), alphaLanes));
    return div255(_mm_mullo_epi16(v, factor));
  }

  [[nodiscard]] __m128i operator()(__m128i s, __m128i d) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = source(_mm_unpacklo_epi8(s, zero));
    const __m128i hi = source(_mm_unpackhi_epi8(s, zero));
    __m128i out;
    if (add) {
      // The colour added, the output's alpha left as it is.
      out = _mm_adds_epu8(d, _mm_packus_epi16(_mm_and_si128(lo, colourLanes),
                                              _mm_and_si128(hi, colourLanes)));
    } else {
      __m128i dlo = _mm_unpacklo_epi8(d, zero);
      __m128i dhi = _mm_unpackhi_epi8(d, zero);
      if (keepX) {
        dlo = _mm_or_si128(dlo, _mm_and_si128(_mm_set1_epi16(255), alphaLanes));
        dhi = _mm_or_si128(dhi, _mm_and_si128(_mm_set1_epi16(255), alphaLanes));
      }
      const __m128i full = _mm_set1_epi16(255);
      const __m128i rlo =
          _mm_add_epi16(lo, div255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaOf(lo)), dlo)));
      const __m128i rhi =
          _mm_add_epi16(hi, div255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaOf(hi)), dhi)));
      out = _mm_packus_epi16(rlo, rhi);
    }
    if (keepX) out = _mm_or_si128(_mm_andnot_si128(keepTop, out), _mm_and_si128(keepTop, d));
    return out;
  }
};
#endif

}  // namespace

bool canDrawTurned(const SDL_Surface& target, const TexturePixels& src) {
  const Uint32 f = target.format->format;
  return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) &&
         src.format == SDL_PIXELFORMAT_ARGB8888 && src.pixels != nullptr;
}

void drawTurnedCopy(SDL_Surface& target, const SDL_Rect& clip, SDL_Point origin,
                    const TexturePixels& src, const RecordedCall& c) {
  const float w = c.dstF.w;
  const float h = c.dstF.h;
  // The part of the texture shown, as SDL cuts it to the texture.
  SDL_Rect part{};
  const SDL_Rect whole{0, 0, src.w, src.h};
  if (w <= 0.f || h <= 0.f || SDL_IntersectRect(&c.src, &whole, &part) == SDL_FALSE) return;
  if (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_ADD) return;
  const Blend blend{c.mod.r, c.mod.g, c.mod.b, c.mod.a,
                    (c.mod.r & c.mod.g & c.mod.b) != 255, c.mod.a != 255,
                    c.blend == SDL_BLENDMODE_ADD, target.format->format == SDL_PIXELFORMAT_RGB888};

  // Clockwise on screen (rows grow downwards): a pixel's centre turned back about the copy's
  // centre gives its place (u, v) in the unturned w x h rectangle.
  const double rad = c.degrees * std::numbers::pi / 180.0;
  const auto cs = static_cast<float>(std::cos(rad));
  const auto sn = static_cast<float>(std::sin(rad));
  const float cx = static_cast<float>(origin.x) + c.dstF.x + w * 0.5f;
  const float cy = static_cast<float>(origin.y) + c.dstF.y + h * 0.5f;
  const float ex = 0.5f * (std::fabs(cs) * w + std::fabs(sn) * h);
  const float ey = 0.5f * (std::fabs(sn) * w + std::fabs(cs) * h);
  const int top = std::max(clip.y, static_cast<int>(std::floor(cy - ey)));
  const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(cy + ey)));
  const int left = std::max(clip.x, static_cast<int>(std::floor(cx - ex)));
  const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(cx + ex)));
  const float texelsAcross = static_cast<float>(part.w) / w;
  const float texelsDown = static_cast<float>(part.h) / h;
  const auto* texels = static_cast<const std::uint8_t*>(src.pixels);
  auto* out = static_cast<std::uint8_t*>(target.pixels);

  // Texel coordinates step along a row in 16.16 fixed point from where the row's span starts;
  // each pixel's texel depends only on its row and that start, not on which rows are drawn.
#if defined(__SSE2__)
  const Blend4 blend4(blend);
#endif
  constexpr float kOne = 65536.f;
  const auto stepAcross = static_cast<std::int32_t>(std::lround(cs * texelsAcross * kOne));
  const auto stepDown = static_cast<std::int32_t>(std::lround(-sn * texelsDown * kOne));
  const std::ptrdiff_t texelPitch = src.pitch / 4;
  const auto* first = reinterpret_cast<const std::uint32_t*>(texels) +
                      static_cast<std::ptrdiff_t>(part.y) * texelPitch + part.x;
  for (int y = top; y < bottom; ++y) {
    const float py = static_cast<float>(y) + 0.5f - cy;
    // u = cs * (x + 0.5 - cx) + sn * py + w / 2 and v = -sn * (x + 0.5 - cx) + cs * py + h / 2.
    const float u0 = sn * py + w * 0.5f + cs * (0.5f - cx);
    const float v0 = cs * py + h * 0.5f - sn * (0.5f - cx);
    float lo = static_cast<float>(left);
    float hi = static_cast<float>(right);
    keepInside(cs, u0, w, lo, hi);
    keepInside(-sn, v0, h, lo, hi);
    if (hi < lo) continue;
    // The row's span, a pixel wider each side than the arithmetic says; each pixel is tested.
    const int x0 = std::max(left, static_cast<int>(std::floor(lo)) - 1);
    const int x1 = std::min(right, static_cast<int>(std::ceil(hi)) + 1);
    const float fx0 = static_cast<float>(x0);
    auto tu = static_cast<std::int32_t>(std::lround((u0 + cs * fx0) * texelsAcross * kOne));
    auto tv = static_cast<std::int32_t>(std::lround((v0 - sn * fx0) * texelsDown * kOne));
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * target.pitch);
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time; a texel outside the image reads as clear, which blends to nothing.
    for (; x + 4 <= x1; x += 4) {
      alignas(16) std::uint32_t texel[4];
      bool any = false;
      for (int i = 0; i < 4; ++i, tu += stepAcross, tv += stepDown) {
        const auto tx = static_cast<unsigned>(tu >> 16);
        const auto ty = static_cast<unsigned>(tv >> 16);
        const bool inside = tx < static_cast<unsigned>(part.w) && ty < static_cast<unsigned>(part.h);
        texel[i] = inside ? first[static_cast<std::ptrdiff_t>(ty) * texelPitch + tx] : 0u;
        any = any || texel[i] >= 0x01000000u;
      }
      if (!any) continue;
      auto* at = reinterpret_cast<__m128i*>(row + x);
      _mm_storeu_si128(at, blend4(_mm_load_si128(reinterpret_cast<const __m128i*>(texel)),
                                  _mm_loadu_si128(at)));
    }
#endif
    for (; x < x1; ++x, tu += stepAcross, tv += stepDown) {

      const auto tx = static_cast<unsigned>(tu >> 16);
      const auto ty = static_cast<unsigned>(tv >> 16);
      if (tx >= static_cast<unsigned>(part.w) || ty >= static_cast<unsigned>(part.h)) continue;
      const std::uint32_t s = first[static_cast<std::ptrdiff_t>(ty) * texelPitch + tx];
      if (s < 0x01000000u) continue;  // clear: nothing to blend
      row[x] = blend(s, row[x]);
    }
  }
}

}  // namespace rendering

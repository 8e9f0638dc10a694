#include "render/image_resample.h"

#include <algorithm>
#include <cmath>

namespace rendering {
namespace {

// For each target index, the source span and weights that cover it (weights sum to 1).
struct AxisWeights {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<std::size_t> offset;
  std::vector<float> weights;
};

AxisWeights makeWeights(int srcLen, int dstLen) {
  AxisWeights w;
  w.first.resize(static_cast<std::size_t>(dstLen));
  w.count.resize(static_cast<std::size_t>(dstLen));
  w.offset.resize(static_cast<std::size_t>(dstLen));
  const double ratio = static_cast<double>(srcLen) / dstLen;
  for (int i = 0; i < dstLen; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    w.offset[idx] = w.weights.size();
    if (ratio > 1.0) {
      // Shrinking: the target pixel covers [lo, hi) of the source; each source pixel counts by
      // how much of it lies inside.
      const double lo = i * ratio;
      const double hi = lo + ratio;
      const int a = static_cast<int>(std::floor(lo));
      const int b = std::min(srcLen, static_cast<int>(std::ceil(hi)));
      w.first[idx] = a;
      w.count[idx] = b - a;
      for (int s = a; s < b; ++s) {
        const double cover = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
        w.weights.push_back(static_cast<float>(cover / ratio));
      }
    } else {
      // Growing (or equal): linear interpolation between the two nearest source centres.
      const double centre = (i + 0.5) * ratio - 0.5;
      int a = static_cast<int>(std::floor(centre));
      const double t = centre - a;
      int b = a + 1;
      a = std::clamp(a, 0, srcLen - 1);
      b = std::clamp(b, 0, srcLen - 1);
      if (a == b) {
        w.first[idx] = a;
        w.count[idx] = 1;
        w.weights.push_back(1.f);
      } else {
        w.first[idx] = a;
        w.count[idx] = 2;
        w.weights.push_back(static_cast<float>(1.0 - t));
        w.weights.push_back(static_cast<float>(t));
      }
    }
  }
  return w;
}

struct Premul {
  float c0 = 0, c1 = 0, c2 = 0, a = 0;
};

// Halves both sides with a 2 x 2 average; the result holds premultiplied colours. The loops
// run over plain pointers and locals: they are the drawing's hottest, in every build.
std::vector<std::uint32_t> halve(const std::uint32_t* src, int w, int h, int pitch, bool premul,
                                 int& outW, int& outH) {
  outW = w / 2;
  outH = h / 2;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
  std::uint32_t* o = out.data();
  for (int y = 0; y < outH; ++y) {
    const std::uint32_t* r0 = src + static_cast<std::ptrdiff_t>(2 * y) * pitch;
    const std::uint32_t* r1 = r0 + pitch;
    for (int x = 0; x < outW; ++x, r0 += 2, r1 += 2) {
      const std::uint32_t p0 = r0[0], p1 = r0[1], p2 = r1[0], p3 = r1[1];
      const std::uint32_t a0 = p0 >> 24, a1 = p1 >> 24, a2 = p2 >> 24, a3 = p3 >> 24;
      const std::uint32_t a = a0 + a1 + a2 + a3;
      std::uint32_t c0 = 0, c1 = 0, c2 = 0;
      if (premul) {
        c0 = (p0 & 0xFFu) + (p1 & 0xFFu) + (p2 & 0xFFu) + (p3 & 0xFFu);
        c1 = ((p0 >> 8) & 0xFFu) + ((p1 >> 8) & 0xFFu) + ((p2 >> 8) & 0xFFu) + ((p3 >> 8) & 0xFFu);
        c2 = ((p0 >> 16) & 0xFFu) + ((p1 >> 16) & 0xFFu) + ((p2 >> 16) & 0xFFu) +
             ((p3 >> 16) & 0xFFu);
      } else {
        c0 = (p0 & 0xFFu) * a0 / 255u + (p1 & 0xFFu) * a1 / 255u + (p2 & 0xFFu) * a2 / 255u +
             (p3 & 0xFFu) * a3 / 255u;
        c1 = ((p0 >> 8) & 0xFFu) * a0 / 255u + ((p1 >> 8) & 0xFFu) * a1 / 255u +
             ((p2 >> 8) & 0xFFu) * a2 / 255u + ((p3 >> 8) & 0xFFu) * a3 / 255u;
        c2 = ((p0 >> 16) & 0xFFu) * a0 / 255u + ((p1 >> 16) & 0xFFu) * a1 / 255u +
             ((p2 >> 16) & 0xFFu) * a2 / 255u + ((p3 >> 16) & 0xFFu) * a3 / 255u;
      }
      *o++ = (((a + 2) / 4) << 24) | (((c2 + 2) / 4) << 16) | (((c1 + 2) / 4) << 8) | ((c0 + 2) / 4);
    }
  }
  return out;
}

// One source row filtered across into `out` (premultiplied floats, `dstWidth` of them).
void filterAcross(const std::uint32_t* row, const AxisWeights& wx, int dstWidth, bool premul,
                  Premul* out) {
  const int* first = wx.first.data();
  const int* count = wx.count.data();
  const std::size_t* offset = wx.offset.data();
  const float* weights = wx.weights.data();
  for (int x = 0; x < dstWidth; ++x) {
    const std::uint32_t* p = row + first[x];
    const float* wt = weights + offset[x];
    const int n = count[x];
    float a = 0, c0 = 0, c1 = 0, c2 = 0;
    if (n == 2) {
      // Two pixels, the common case (growing): the loop below, unrolled.
      const std::uint32_t v0 = p[0], v1 = p[1];
      const float a0 = static_cast<float>(v0 >> 24) * wt[0];
      const float a1 = static_cast<float>(v1 >> 24) * wt[1];
      const float k0 = premul ? wt[0] : a0, k1 = premul ? wt[1] : a1;
      out[x] = {static_cast<float>(v0 & 0xFFu) * k0 + static_cast<float>(v1 & 0xFFu) * k1,
                static_cast<float>((v0 >> 8) & 0xFFu) * k0 + static_cast<float>((v1 >> 8) & 0xFFu) * k1,
                static_cast<float>((v0 >> 16) & 0xFFu) * k0 + static_cast<float>((v1 >> 16) & 0xFFu) * k1,
                a0 + a1};
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const std::uint32_t v = p[k];
      const float pa = static_cast<float>(v >> 24) * wt[k];
      const float cw = premul ? wt[k] : pa;
      a += pa;
      c0 += static_cast<float>(v & 0xFFu) * cw;
      c1 += static_cast<float>((v >> 8) & 0xFFu) * cw;
      c2 += static_cast<float>((v >> 16) & 0xFFu) * cw;
    }
    out[x] = {c0, c1, c2, a};
  }
}

}  // namespace

PixelImage resampleImage(const std::uint32_t* src, int srcWidth, int srcHeight,
                         int srcPitchPixels, int dstWidth, int dstHeight) {
  PixelImage out;
  if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || src == nullptr) {
    return out;
  }
  // Large reductions first halve in integers (cheap), then filter what is left.
  bool premul = false;
  std::vector<std::uint32_t> reduced;
  while (srcWidth >= 2 * dstWidth && srcHeight >= 2 * dstHeight && srcWidth >= 2 && srcHeight >= 2) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> next = halve(src, srcWidth, srcHeight, srcPitchPixels, premul, w, h);
    reduced.swap(next);
    src = reduced.data();
    srcWidth = w;
    srcHeight = h;
    srcPitchPixels = w;
    premul = true;
  }
  out.width = dstWidth;
  out.height = dstHeight;
  out.pixels.resize(static_cast<std::size_t>(dstWidth) * static_cast<std::size_t>(dstHeight));

  const AxisWeights wx = makeWeights(srcWidth, dstWidth);
  const AxisWeights wy = makeWeights(srcHeight, dstHeight);

  // Horizontal pass into premultiplied floats, one row of the source at a time, kept only while
  // the rows of the output being made need it (a whole image of floats would be 16 bytes a
  // pixel: tens of MB for a screen-sized picture).
  int window = 1;
  for (const int c : wy.count) window = std::max(window, c);
  std::vector<Premul> rows(static_cast<std::size_t>(window) * static_cast<std::size_t>(dstWidth));
  std::vector<int> rowIn(static_cast<std::size_t>(window), -1);  // the source row each slot holds
  const auto filteredRow = [&](int y) -> const Premul* {
    const auto slot = static_cast<std::size_t>(y % window);
    Premul* outRow = rows.data() + slot * static_cast<std::size_t>(dstWidth);
    if (rowIn[slot] != y) {
      rowIn[slot] = y;
      filterAcross(src + static_cast<std::ptrdiff_t>(y) * srcPitchPixels, wx, dstWidth, premul, outRow);
    }
    return outRow;
  };
  std::vector<const Premul*> taps(static_cast<std::size_t>(window));

  // Vertical pass, then back to straight alpha.
  std::uint32_t* outRow = out.pixels.data();
  for (int y = 0; y < dstHeight; ++y, outRow += dstWidth) {
    const auto yi = static_cast<std::size_t>(y);
    const float* wt = wy.weights.data() + wy.offset[yi];
    const int n = wy.count[yi];
    // The rows this output row reads, each filtered once while it is in the window.
    for (int k = 0; k < n; ++k) taps[static_cast<std::size_t>(k)] = filteredRow(wy.first[yi] + k);
    const Premul* const* tap = taps.data();
    for (int x = 0; x < dstWidth; ++x) {
      float a = 0, c0 = 0, c1 = 0, c2 = 0;
      if (n == 2) {
        // Two rows, the common case (growing): the loop below, unrolled.
        const Premul& m0 = tap[0][x];
        const Premul& m1 = tap[1][x];
        const float w0 = wt[0], w1 = wt[1];
        a = m0.a * w0 + m1.a * w1;
        c0 = m0.c0 * w0 + m1.c0 * w1;
        c1 = m0.c1 * w0 + m1.c1 * w1;
        c2 = m0.c2 * w0 + m1.c2 * w1;
      } else {
        for (int k = 0; k < n; ++k) {
          const Premul& m = tap[k][x];
          a += m.a * wt[k];
          c0 += m.c0 * wt[k];
          c1 += m.c1 * wt[k];
          c2 += m.c2 * wt[k];
        }
      }
      if (a <= 0.f) {
        outRow[x] = 0;
        continue;
      }
      // Straight sources were weighted by alpha (0..255); premultiplied ones hold c * a / 255.
      const float inv = premul ? 255.f / a : 1.f / a;
      // Rounded and held to 0..255 in line: a call a channel would cost an unoptimised build
      // much of its drawing.
      const float va = a + 0.5f, v2 = c2 * inv + 0.5f, v1 = c1 * inv + 0.5f, v0 = c0 * inv + 0.5f;
      outRow[x] = (static_cast<std::uint32_t>(va > 255.f ? 255.f : va) << 24) |
                  (static_cast<std::uint32_t>(v2 < 0.f ? 0.f : (v2 > 255.f ? 255.f : v2)) << 16) |
                  (static_cast<std::uint32_t>(v1 < 0.f ? 0.f : (v1 > 255.f ? 255.f : v1)) << 8) |
                  static_cast<std::uint32_t>(v0 < 0.f ? 0.f : (v0 > 255.f ? 255.f : v0));
    }
  }
  return out;
}

}  // namespace rendering

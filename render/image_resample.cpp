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

// Halves both sides with a 2 x 2 average; the result holds premultiplied colours.
std::vector<std::uint32_t> halve(const std::uint32_t* src, int w, int h, int pitch, bool premul,
                                 int& outW, int& outH) {
  outW = w / 2;
  outH = h / 2;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
  for (int y = 0; y < outH; ++y) {
    const std::uint32_t* r0 = src + static_cast<std::ptrdiff_t>(2 * y) * pitch;
    const std::uint32_t* r1 = r0 + pitch;
    std::uint32_t* o = out.data() + static_cast<std::ptrdiff_t>(y) * outW;
    for (int x = 0; x < outW; ++x) {
      const std::uint32_t q[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
      std::uint32_t a = 0, c0 = 0, c1 = 0, c2 = 0;
      for (std::uint32_t p : q) {
        const std::uint32_t pa = p >> 24;
        a += pa;
        if (premul) {
          c0 += p & 0xFFu;
          c1 += (p >> 8) & 0xFFu;
          c2 += (p >> 16) & 0xFFu;
        } else {
          c0 += (p & 0xFFu) * pa / 255u;
          c1 += ((p >> 8) & 0xFFu) * pa / 255u;
          c2 += ((p >> 16) & 0xFFu) * pa / 255u;
        }
      }
      o[x] = (((a + 2) / 4) << 24) | (((c2 + 2) / 4) << 16) | (((c1 + 2) / 4) << 8) | ((c0 + 2) / 4);
    }
  }
  return out;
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
    if (rowIn[slot] == y) return outRow;
    rowIn[slot] = y;
    const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(y) * srcPitchPixels;
    for (int x = 0; x < dstWidth; ++x) {
      const auto xi = static_cast<std::size_t>(x);
      Premul acc;
      const float* wt = wx.weights.data() + wx.offset[xi];
      for (int k = 0; k < wx.count[xi]; ++k) {
        const std::uint32_t p = row[wx.first[xi] + k];
        const float a = static_cast<float>(p >> 24) * wt[k];
        const float cw = premul ? wt[k] : a;
        acc.a += a;
        acc.c0 += static_cast<float>(p & 0xFFu) * cw;
        acc.c1 += static_cast<float>((p >> 8) & 0xFFu) * cw;
        acc.c2 += static_cast<float>((p >> 16) & 0xFFu) * cw;
      }
      outRow[x] = acc;
    }
    return outRow;
  };
  std::vector<const Premul*> taps(static_cast<std::size_t>(window));

  // Vertical pass, then back to straight alpha.
  for (int y = 0; y < dstHeight; ++y) {
    const auto yi = static_cast<std::size_t>(y);
    const float* wt = wy.weights.data() + wy.offset[yi];
    std::uint32_t* outRow = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * dstWidth;
    // The rows this output row reads, each filtered once while it is in the window.
    for (int k = 0; k < wy.count[yi]; ++k) {
      taps[static_cast<std::size_t>(k)] = filteredRow(wy.first[yi] + k);
    }
    for (int x = 0; x < dstWidth; ++x) {
      Premul acc;
      for (int k = 0; k < wy.count[yi]; ++k) {
        const Premul& m = taps[static_cast<std::size_t>(k)][x];
        acc.a += m.a * wt[k];
        acc.c0 += m.c0 * wt[k];
        acc.c1 += m.c1 * wt[k];
        acc.c2 += m.c2 * wt[k];
      }
      if (acc.a <= 0.f) {
        outRow[x] = 0;
        continue;
      }
      // Straight sources were weighted by alpha (0..255); premultiplied ones hold c * a / 255.
      const float inv = premul ? 255.f / acc.a : 1.f / acc.a;
      const auto channel = [inv](float weighted) {
        return static_cast<std::uint32_t>(std::clamp(weighted * inv + 0.5f, 0.f, 255.f));
      };
      const auto alpha = static_cast<std::uint32_t>(std::clamp(acc.a + 0.5f, 0.f, 255.f));
      outRow[x] = (alpha << 24) | (channel(acc.c2) << 16) | (channel(acc.c1) << 8) | channel(acc.c0);
    }
  }
  return out;
}

}  // namespace rendering

#include "render/image_resample.h"

#include <algorithm>
#include <cmath>

namespace rendering {
// The resize's parts, kept across the slices of an ImageResample (outside an unnamed namespace,
// since its state holds them).
namespace resample_parts {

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

// Row y of `src` (w x h, `pitch` apart) halved in both sides with a 2 x 2 average into `o`; the
// result holds premultiplied colours.
void halveRow(const std::uint32_t* src, int pitch, bool premul, int y, int outW, std::uint32_t* o) {
  const std::uint32_t* r0 = src + static_cast<std::ptrdiff_t>(2 * y) * pitch;
  const std::uint32_t* r1 = r0 + pitch;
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

}  // namespace resample_parts

using resample_parts::AxisWeights;
using resample_parts::Premul;

struct ImageResample::Work {
  // The source as it is now: the caller's pixels, then each halving of them.
  const std::uint32_t* src = nullptr;
  int srcW = 0, srcH = 0, pitch = 0;
  int dstW = 0, dstH = 0;
  bool premul = false;
  std::vector<std::uint32_t> reduced;
  // Large reductions first halve in integers (cheap), then filter what is left.
  bool halving = false;
  std::vector<std::uint32_t> next;  // the halving under way
  int nextW = 0, nextH = 0;
  bool filtering = false;
  AxisWeights wx, wy;
  // Horizontal pass into premultiplied floats, one row of the source at a time, kept only while
  // the rows of the output being made need it (a whole image of floats would be 16 bytes a
  // pixel: tens of MB for a screen-sized picture).
  int window = 1;
  std::vector<Premul> rows;
  std::vector<int> rowIn;  // the source row each slot holds
  std::vector<const Premul*> taps;
  int y = 0;  // the next row of the halving or of the output
  PixelImage out;
  bool done = false;

  bool halves() const { return srcW >= 2 * dstW && srcH >= 2 * dstH && srcW >= 2 && srcH >= 2; }

  const Premul* filteredRow(int row) {
    const auto slot = static_cast<std::size_t>(row % window);
    Premul* outRow = rows.data() + slot * static_cast<std::size_t>(dstW);
    if (rowIn[slot] == row) return outRow;
    rowIn[slot] = row;
    const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int x = 0; x < dstW; ++x) {
      const auto xi = static_cast<std::size_t>(x);
      Premul acc;
      const float* wt = wx.weights.data() + wx.offset[xi];
      for (int k = 0; k < wx.count[xi]; ++k) {
        const std::uint32_t p = in[wx.first[xi] + k];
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
  }

  void startFiltering() {
    out.width = dstW;
    out.height = dstH;
    out.pixels.resize(static_cast<std::size_t>(dstW) * static_cast<std::size_t>(dstH));
    wx = resample_parts::makeWeights(srcW, dstW);
    wy = resample_parts::makeWeights(srcH, dstH);
    for (const int c : wy.count) window = std::max(window, c);
    rows.resize(static_cast<std::size_t>(window) * static_cast<std::size_t>(dstW));
    rowIn.assign(static_cast<std::size_t>(window), -1);
    taps.resize(static_cast<std::size_t>(window));
    filtering = true;
    y = 0;
  }

  // Vertical pass of output row y, then back to straight alpha.
  void filterRow() {
    const auto yi = static_cast<std::size_t>(y);
    const float* wt = wy.weights.data() + wy.offset[yi];
    std::uint32_t* outRow = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * dstW;
    // The rows this output row reads, each filtered once while it is in the window.
    for (int k = 0; k < wy.count[yi]; ++k) {
      taps[static_cast<std::size_t>(k)] = filteredRow(wy.first[yi] + k);
    }
    for (int x = 0; x < dstW; ++x) {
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
    ++y;
  }

  // One row of the work; true once the image is whole.
  bool step() {
    if (!filtering) {
      if (!halving) {
        if (!halves()) {
          startFiltering();
          return dstH == 0;
        }
        halving = true;
        nextW = srcW / 2;
        nextH = srcH / 2;
        next.assign(static_cast<std::size_t>(nextW) * static_cast<std::size_t>(nextH), 0u);
        y = 0;
      }
      if (y < nextH) {
        resample_parts::halveRow(src, pitch, premul, y, nextW, next.data() + static_cast<std::ptrdiff_t>(y) * nextW);
        ++y;
        return false;
      }
      reduced.swap(next);
      src = reduced.data();
      srcW = nextW;
      srcH = nextH;
      pitch = nextW;
      premul = true;
      halving = false;
      return false;
    }
    filterRow();
    return y >= dstH;
  }
};

ImageResample::ImageResample(const std::uint32_t* src, int srcWidth, int srcHeight,
                             int srcPitchPixels, int dstWidth, int dstHeight)
    : work_(std::make_unique<Work>()) {
  Work& w = *work_;
  if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || src == nullptr) {
    w.done = true;
    return;
  }
  w.src = src;
  w.srcW = srcWidth;
  w.srcH = srcHeight;
  w.pitch = srcPitchPixels;
  w.dstW = dstWidth;
  w.dstH = dstHeight;
}

ImageResample::~ImageResample() = default;

bool ImageResample::resampleWhile(const std::function<bool()>& more) {
  Work& w = *work_;
  while (!w.done) {
    w.done = w.step();
    if (!w.done && !more()) return false;
  }
  return true;
}

PixelImage ImageResample::take() { return std::move(work_->out); }

PixelImage resampleImage(const std::uint32_t* src, int srcWidth, int srcHeight,
                         int srcPitchPixels, int dstWidth, int dstHeight) {
  ImageResample resize(src, srcWidth, srcHeight, srcPitchPixels, dstWidth, dstHeight);
  resize.resampleWhile([] { return true; });
  return resize.take();
}

}  // namespace rendering

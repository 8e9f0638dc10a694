// Pre-scaling keeps colours true at transparent edges and puts each part of an image where it was.
#include <gtest/gtest.h>

#include <vector>

#include "render/image_resample.h"

namespace {

constexpr std::uint32_t kClearBlack = 0x00000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;

int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
int red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFFu); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFFu); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFFu); }

TEST(ImageResample, TransparentPixelsDoNotDarkenWhatTheyBorder) {
  // Half opaque red, half clear black, shrunk by each path (one filter pass, and halving first).
  for (const int side : {2, 8, 32}) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) src[static_cast<std::size_t>(y * side + x)] = x < side / 2 ? kRed : kClearBlack;
    const rendering::PixelImage out = rendering::resampleImage(src.data(), side, side, side, 1, 1);
    ASSERT_EQ(out.pixels.size(), 1u);
    EXPECT_NEAR(alpha(out.pixels[0]), 128, 2) << side;
    EXPECT_GE(red(out.pixels[0]), 253) << side;  // red, not a dark red
  }
}

TEST(ImageResample, QuadrantsStayInPlaceWhenShrinkingAndGrowing) {
  // 2 x 2 colour blocks: top-left red, top-right green, bottom half clear.
  const auto paint = [](int x, int y, int side) {
    if (y >= side / 2) return kClearBlack;
    return x < side / 2 ? kRed : 0xFF00FF00u;
  };
  struct Case {
    int src, dst;
  };
  for (const Case c : {Case{64, 4}, Case{12, 4}, Case{4, 4}, Case{2, 8}}) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(c.src * c.src));
    for (int y = 0; y < c.src; ++y)
      for (int x = 0; x < c.src; ++x) src[static_cast<std::size_t>(y * c.src + x)] = paint(x, y, c.src);
    const rendering::PixelImage out =
        rendering::resampleImage(src.data(), c.src, c.src, c.src, c.dst, c.dst);
    ASSERT_EQ(out.width, c.dst);
    const auto at = [&](int x, int y) { return out.pixels[static_cast<std::size_t>(y * c.dst + x)]; };
    SCOPED_TRACE(testing::Message() << c.src << " -> " << c.dst);
    EXPECT_EQ(red(at(0, 0)), 255);
    EXPECT_EQ(green(at(c.dst - 1, 0)), 255);
    EXPECT_EQ(alpha(at(0, c.dst - 1)), 0);
  }
  EXPECT_TRUE(rendering::resampleImage(nullptr, 4, 4, 4, 2, 2).pixels.empty());
  std::vector<std::uint32_t> one(4, kRed);
  EXPECT_TRUE(rendering::resampleImage(one.data(), 2, 2, 2, 0, 3).pixels.empty());
}


TEST(ImageResample, EachAxisInterpolatesGrowingAndAveragesShrinking) {
  // An opaque grey ramp along one axis, resampled along that axis (and to one pixel across it):
  // growing puts each target pixel between its two nearest source centres, shrinking averages
  // what it covers, and a reduction by half or more on both axes halves first.
  struct Case {
    std::vector<int> grey;
    int across;  // the source's pixels across the ramp
    int to;
    std::vector<int> want;
  };
  const Case cases[] = {
      {{0, 200}, 1, 4, {0, 50, 150, 200}},
      {{0, 60, 120, 180}, 1, 3, {15, 90, 165}},
      {{0, 50, 100, 150, 200}, 1, 2, {40, 160}},
      {{0, 20, 40, 80, 100, 140, 160, 200}, 2, 3, {23, 90, 165}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.grey.size());
    for (const bool alongRows : {true, false}) {
      SCOPED_TRACE(testing::Message() << n << " -> " << c.to << (alongRows ? " across" : " down"));
      const int w = alongRows ? n : c.across, h = alongRows ? c.across : n;
      std::vector<std::uint32_t> src(static_cast<std::size_t>(w * h));
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto v = static_cast<std::uint32_t>(c.grey[static_cast<std::size_t>(alongRows ? x : y)]);
          src[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | v << 16 | v << 8 | v;
        }
      }
      const rendering::PixelImage out =
          rendering::resampleImage(src.data(), w, h, w, alongRows ? c.to : 1, alongRows ? 1 : c.to);
      ASSERT_EQ(out.pixels.size(), c.want.size());
      for (std::size_t i = 0; i < c.want.size(); ++i) {
        const std::uint32_t p = out.pixels[i];
        EXPECT_EQ(std::vector<int>({red(p), green(p), blue(p), alpha(p)}),
                  std::vector<int>({c.want[i], c.want[i], c.want[i], 255}))
            << "pixel " << i;
      }
    }
  }
}

}  // namespace

namespace {

TEST(ImageResample, ResizedARowASliceItIsTheWholeResize) {
  struct Case {
    const char* name;
    int srcW, srcH, pitch, dstW, dstH;
    int rows;  // made in all: each halving's, then the output's
  };
  const Case cases[] = {
      {"halved three times, then filtered", 64, 40, 64, 7, 5, 20 + 10 + 5 + 5},
      {"shrunk by less than half", 30, 20, 30, 20, 14, 14},
      {"grown", 5, 3, 5, 13, 9, 9},
      {"from a wider buffer", 9, 6, 16, 4, 3, 3 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> src(static_cast<std::size_t>(c.pitch * c.srcH));
    for (std::size_t i = 0; i < src.size(); ++i) {
      src[i] = static_cast<std::uint32_t>(i * 2654435761u) | (i % 3 == 0 ? 0u : 0x80000000u);
    }
    const rendering::PixelImage whole =
        rendering::resampleImage(src.data(), c.srcW, c.srcH, c.pitch, c.dstW, c.dstH);
    rendering::ImageResample sliced(src.data(), c.srcW, c.srcH, c.pitch, c.dstW, c.dstH);
    int slices = 1;
    while (!sliced.resampleWhile([] { return false; })) ++slices;
    const rendering::PixelImage out = sliced.take();
    EXPECT_EQ(out.width, c.dstW);
    EXPECT_EQ(out.height, c.dstH);
    EXPECT_EQ(out.pixels, whole.pixels);
    // A slice a row; the end of each halving and the start of the filtering take one more.
    EXPECT_GE(slices, c.rows);
    EXPECT_LE(slices, c.rows + 4);
  }
}

}  // namespace

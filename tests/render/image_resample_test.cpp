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

}  // namespace

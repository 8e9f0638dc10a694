// A picture's texture made a band of rows at a time holds the picture's pixels and is marked as
// the whole upload marks it (opaque, one colour, or mixed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/readable_texture.h"

namespace {

using rendering::ImageFill;

TEST(ImageUpload, ABandASliceGivesTheWholeUploadsTexture) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  struct Case {
    const char* name;
    std::uint32_t (*paint)(int x, int y);
    ImageFill fill;
  };
  const Case cases[] = {
      {"opaque", [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 7 + y); }, ImageFill::Opaque},
      {"one see-through colour", [](int, int) { return 0x80123456u; }, ImageFill::OneColour},
      {"mixed", [](int x, int y) { return y == 150 && x == 3 ? 0x00000000u : 0xFF00FF00u; }, ImageFill::Mixed},
  };
  // 300 px wide: a band is 54 rows, so 200 rows take four.
  constexpr int kW = 300, kH = 200, kPitch = kW + 5;  // rows apart by more than their width
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kPitch) * kH, 0xDEADBEEFu);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) px[static_cast<std::size_t>(y * kPitch + x)] = c.paint(x, y);
    }
    rendering::ImageUpload upload(r, kW, kH, px.data(), kPitch * 4);
    int slices = 1;
    while (!upload.uploadWhile([] { return false; })) ++slices;
    EXPECT_EQ(slices, 4);
    SDL_Texture* t = upload.take();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(rendering::imageFill(t), c.fill);
    const auto held = rendering::texturePixels(t);
    ASSERT_TRUE(held.has_value());
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const std::uint8_t*>(held->pixels) + static_cast<std::ptrdiff_t>(y) * held->pitch;
      ASSERT_EQ(std::memcmp(row, px.data() + static_cast<std::ptrdiff_t>(y) * kPitch, kW * 4), 0) << "row " << y;
    }
    SDL_DestroyTexture(t);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace

/*
 * Gives each test a clean engine without a window, and real files to load. SetUp resets the
 * services, points the asset catalog at a new scratch folder, fixes the screen size and resets the
 * process state; the stepping helpers then move the director frame by frame. The asset writers put
 * a file in that folder and refresh the catalog afterwards. The PNG writer builds its images byte
 * by byte, with its own checksums, so it needs no image library.
 */
#include "tests/common/headless_fixture.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/process_state.h"
#include "engine/services.h"

namespace wardrobe::test {

namespace {

// PNG chunks carry a CRC-32 (the zlib polynomial) and the image data an Adler-32; the pixels
// go in uncompressed ("stored") deflate blocks, so no compressor is needed.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  // Built once, on first use: entry i is the CRC remainder of the single byte i, worked out bit by
  // bit from the low end.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverted on the way in and again on the way out, so a former result passed as `crc` continues
  // that checksum over more data.
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    // Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result. A single zero byte gives a = 1, b = 1 and so 0x00010001.
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void putBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Highest byte first, as PNG wants its integers: 640 is written as 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& body) {
  // The length counts the body alone, while the CRC below covers the type and the body together.
  putBE32(png, static_cast<std::uint32_t>(body.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  png.insert(png.end(), typed.begin(), typed.end());
  putBE32(png, crc32(typed.data(), typed.size()));
}

}  // namespace

bool writePng(const std::filesystem::path& path, int width, int height, engine::Color4B fill) {
  // PNG allows no zero dimension. This also means `raw` is never empty below.
  if (width <= 0 || height <= 0) return false;
  std::vector<std::uint8_t> raw;  // filter byte 0, then RGBA, per row
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) raw.insert(raw.end(), {fill.r, fill.g, fill.b, fill.a});
  }
  // The zlib header: deflate, no preset dictionary. Read as one number, the two bytes must be a
  // multiple of 31, and 0x7801 is 31 * 991.
  std::vector<std::uint8_t> z{0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block has a 16-bit length, so larger data is split. A 40 x 20 image has 20 rows of
    // 1 + 160 bytes, 3220 in all, and fits in one block.
    const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + len == raw.size();
    // Bit 0 marks the final block; the zero bits above it say "stored" and pad to a whole byte.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(len & 0xFF));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    // The length is repeated inverted, and decoders reject a mismatch: 3220 is written 94 0C, then
    // 6B F3.
    z.push_back(static_cast<std::uint8_t>(~len & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~len >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
    if (last) break;
  }
  // Taken over the uncompressed rows, not over the blocks that carry them.
  putBE32(z, adler32(raw));

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  putBE32(ihdr, static_cast<std::uint32_t>(width));
  putBE32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});

  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

void HeadlessFixture::SetUp() {
  engine::services().resetToHeadless();
  scratch_.emplace("wardrobe-test");
  assetDir_ = scratch_->dir();
  // Needs assetDir_ set by the line above, as it passes that folder to the catalog.
  refreshCatalog();
  auto& director = engine::Director::getInstance();
  director.setFrameSize({640, 1136});
  director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedWidth);
  engine::resetProcessState();
}

void HeadlessFixture::TearDown() {
  // The scratch folder is removed last, after the state and services that used its files are
  // reset.
  engine::resetProcessState();
  engine::services().resetToHeadless();
  scratch_.reset();
}

void HeadlessFixture::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance().stepFrame();
}

void HeadlessFixture::stepSeconds(double seconds) {
  const double interval = engine::Director::getInstance().getAnimationInterval();
  // Rounds to whole frames: at 1/60 s, 0.5 gives 30 frames, 0.01 gives 1 and 0.008 gives none.
  stepFrames(static_cast<int>(std::lround(seconds / interval)));
}

engine::Scene& HeadlessFixture::runEmptyScene() {
  auto& director = engine::Director::getInstance();
  director.reset();
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  // The local pointer ends here, so the reference is good only while the director keeps the scene
  // running.
  return *scene;
}

void HeadlessFixture::refreshCatalog() { engine::services().assets().setRoot(assetDir_.string()); }

void HeadlessFixture::writePng(const std::string& name, int width, int height,
                               engine::Color4B fill) {
  ASSERT_TRUE(wardrobe::test::writePng(assetDir_ / name, width, height, fill)) << name;
  refreshCatalog();  // the catalog caches sizes and the font map
}

void HeadlessFixture::writeAsset(const std::string& name, const std::string& bytes) {
  const auto path = assetDir_ / name;
  std::filesystem::create_directories(path.parent_path());
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closed before the check, so an error in writing out the buffered bytes is seen as well.
    out.close();
    ASSERT_TRUE(static_cast<bool>(out)) << name;
  }
  refreshCatalog();
}

}  // namespace wardrobe::test

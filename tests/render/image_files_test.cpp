// Image files in and out of the desktop renderer: screenshots replace only regular files and
// never leave half a file; broken or oversized images are refused with one log line and
// nothing on stderr.
#include <SDL_image.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <set>

#include "render/png_reader.h"
#include "render/screenshot.h"
#include "render/texture_cache.h"
#include "engine/debug_log.h"
#include "engine/node.h"
#include "engine/png_header.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class ImageFiles : public RenderTest {
 protected:
  bool shoot(const fs::path& target) {
    auto root = engine::Node::create();
    root->addChild(engine::Sprite::create("picture.png"));
    return writeScreenshot(*root, 64, 64, target.string());
  }
  void SetUp() override {
    RenderTest::SetUp();
    writeSolid("picture.png", 64, 64, 0xFF3366CCu);
  }
};

TEST_F(ImageFiles, AScreenshotReplacesOnlyARegularFile) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  const fs::path link = dir_ / "link.png";
  fs::create_symlink(victim, link);
  const fs::path fifo = dir_ / "fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir_ / "folder.png";
  fs::create_directory(folder);
  std::vector<fs::path> refused = {link, fifo, folder};
  // A device node of our own, like the /dev/full a failed write once deleted (root only).
  const fs::path device = dir_ / "full";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) refused.push_back(device);
  const auto before = namesIn(dir_);
  for (const auto& target : refused) {
    SCOPED_TRACE(target.string());
    EXPECT_FALSE(shoot(target));
    EXPECT_TRUE(fs::exists(fs::symlink_status(target))) << "left where it was";
  }
  EXPECT_EQ(namesIn(dir_), before) << "nothing made or removed";
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readBytes(victim), "keep me");

  const fs::path shot = dir_ / "shot.png";
  std::ofstream(shot) << "an old screenshot";
  ASSERT_TRUE(shoot(shot));
  EXPECT_EQ(readBytes(shot).substr(1, 3), "PNG");
  EXPECT_EQ(namesIn(dir_).size(), before.size() + 1) << "no temporary file left";
}

TEST_F(ImageFiles, AFailedScreenshotWriteKeepsTheOldFileAndRemovesItsTemporaryFile) {
  const fs::path shot = dir_ / "shot.png";
  std::ofstream(shot) << "an old screenshot";
  const auto before = namesIn(dir_);
  // A disk that fills up: writes past 100 bytes fail (the signal is ignored, so write() reports
  // it).
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = shoot(shot);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(readBytes(shot), "an old screenshot");
  EXPECT_EQ(namesIn(dir_), before);
}

// A real PNG of the given size, written by SDL_image as `name`.
std::string pngOfSize(const fs::path& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF336699u);
  const fs::path p = dir / name;
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return readBytes(p);
}

TEST_F(ImageFiles, BrokenAndOversizedImagesAreRefusedWithOneLineEachAndNothingOnStderr) {
  const std::string good = pngOfSize(dir_, "made.png", 8, 8);
  (void)pngOfSize(dir_, "wide.png", static_cast<int>(engine::kMaxImageSide) + 1, 1);
  std::string garbage = good.substr(0, 33) + std::string(200, '\x5a');
  std::ofstream(dir_ / "broken.png", std::ios::binary) << garbage;
  std::ofstream(dir_ / "cut.png", std::ios::binary) << good.substr(0, good.size() / 2);
  engine::clearDebugLog();
  testing::internal::CaptureStderr();
  {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
      rendering::TextureCache cache(r);
      // Decoded side by side on worker threads, then asked for again by name.
      cache.prepare({{"broken.png", 4, 4}, {"cut.png", 4, 4}, {"wide.png", 4, 4}, {"made.png", 4, 4}});
      EXPECT_EQ(cache.byName("broken.png"), nullptr);
      EXPECT_EQ(cache.byName("wide.png"), nullptr);
      ASSERT_NE(cache.byName("made.png"), nullptr);
      EXPECT_EQ(rendering::TextureCache::width(*cache.byName("made.png")), 8);
      // A particle texture's embedded bytes go through the same reader.
      const std::vector<unsigned char> bytes(garbage.begin(), garbage.end());
      EXPECT_EQ(cache.byKey("embedded", bytes, ""), nullptr);
      EXPECT_EQ(cache.byKey("embedded", bytes, ""), nullptr);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const auto lines = engine::takeDebugLogLines();
  ASSERT_EQ(lines.size(), 4u);
  for (const char* name : {"broken.png", "cut.png", "wide.png", "embedded"}) {
    const auto mentions = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with(std::string("Image unreadable: ") + name + " (");
    });
    EXPECT_EQ(mentions, 1) << name;
  }
}

TEST_F(ImageFiles, TheReaderGivesArgbPixels) {
  writeImage("quad.png", 2, 1, [](int x, int) { return x == 0 ? 0x80FF0000u : 0xFF00FF00u; });
  const auto read = rendering::readPngFile((dir_ / "quad.png").string());
  ASSERT_TRUE(std::holds_alternative<rendering::PixelImage>(read)) << std::get<std::string>(read);
  const auto& px = std::get<rendering::PixelImage>(read);
  ASSERT_EQ(px.width, 2);
  ASSERT_EQ(px.height, 1);
  EXPECT_EQ(px.pixels[0], 0x80FF0000u) << "straight alpha, not premultiplied";
  EXPECT_EQ(px.pixels[1], 0xFF00FF00u);
}

// A 16-bit image written with libpng's classic writer, interlaced or not: `sample(x, y, c)` is
// channel c of the pixel (gray, or R, G, B, A).
void write16BitPng(const std::string& path, int colourType, bool interlaced,
                   const std::function<std::uint16_t(int, int, int)>& sample) {
  constexpr int kSide = 13;  // odd, so every interlace pass has a ragged edge
  const int channels = colourType == PNG_COLOR_TYPE_GRAY ? 1 : 4;
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    FAIL() << "libpng could not write " << path;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kSide, kSide, 16, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::vector<png_byte>> rows(kSide, std::vector<png_byte>(kSide * channels * 2));
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v = sample(x, y, c);
        rows[y][(x * channels + c) * 2] = static_cast<png_byte>(v >> 8);  // big-endian
        rows[y][(x * channels + c) * 2 + 1] = static_cast<png_byte>(v & 0xFF);
      }
    }
    rowPointers.push_back(rows[y].data());
  }
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

TEST_F(ImageFiles, SixteenBitInterlacedImagesReadAsTheirNonInterlacedTwins) {
  // libpng's simplified reader gets 8-bit pixels of 16-bit interlaced files wrong; the twins
  // hold the same samples, so their pixels must agree (within the rounding of the two paths).
  const auto gradient = [](int x, int y, int c) {
    if (c == 3) return static_cast<std::uint16_t>(x == 0 ? 0 : 2000 + 4700 * y);  // alpha
    return static_cast<std::uint16_t>((x * 5003 + y * 3001 + c * 17011) % 65536);
  };
  struct Case {
    const char* name;
    int colourType;
  };
  for (const Case c : {Case{"gray", PNG_COLOR_TYPE_GRAY}, Case{"rgba", PNG_COLOR_TYPE_RGBA}}) {
    SCOPED_TRACE(c.name);
    const auto plain = (dir_ / (std::string(c.name) + "-plain.png")).string();
    const auto interlaced = (dir_ / (std::string(c.name) + "-interlaced.png")).string();
    write16BitPng(plain, c.colourType, false, gradient);
    write16BitPng(interlaced, c.colourType, true, gradient);
    // The reference: libpng's own 8-bit reading of the non-interlaced file, which is right.
    png_image ref{};
    ref.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&ref, plain.c_str()), 0);
    ref.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(ref.width) * ref.height);
    ASSERT_NE(png_image_finish_read(&ref, nullptr, expected.data(), 0, nullptr), 0);
    png_image_free(&ref);
    for (const auto& file : {plain, interlaced}) {
      SCOPED_TRACE(file);
      const auto read = rendering::readPngFile(file);
      ASSERT_TRUE(std::holds_alternative<rendering::PixelImage>(read)) << std::get<std::string>(read);
      const auto& px = std::get<rendering::PixelImage>(read).pixels;
      ASSERT_EQ(px.size(), expected.size());
      int worst = 0;
      for (std::size_t i = 0; i < px.size(); ++i) {
        // A fully transparent pixel's colour never shows.
        const int channelsShown = (expected[i] >> 24) == 0 ? 1 : 4;
        for (int k = 0; k < channelsShown; ++k) {
          const int shift = 24 - 8 * k;
          const int got = static_cast<int>((px[i] >> shift) & 0xFFu);
          const int want = static_cast<int>((expected[i] >> shift) & 0xFFu);
          worst = std::max(worst, std::abs(got - want));
        }
      }
      // libpng's own 8-bit reading of 16-bit files goes through coarser gamma tables (a few
      // levels off the exact sRGB encoding the reader gives); the fault was 170 and more.
      EXPECT_LE(worst, 6) << "largest channel difference";
    }
  }
}

}  // namespace
}  // namespace render_test

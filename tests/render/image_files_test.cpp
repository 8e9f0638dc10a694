// Image files in and out of the desktop renderer: screenshots replace only regular files and
// never leave half a file; broken or oversized images are refused with one log line and
// nothing on stderr.
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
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

}  // namespace
}  // namespace render_test

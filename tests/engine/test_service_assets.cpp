/*
 * Tests the asset catalog against real files in a temporary folder: which names it resolves, what
 * picture sizes it reads from PNG headers, how font names map to files, and what it remembers. The
 * fixture writes a small set of good and broken files and then points its catalog at the folder;
 * each test adds files, asks, and checks the answer and often the debug log. Some tests delete
 * files after a lookup, so that a right answer proves it was remembered. Where a Sprite is
 * involved, the shared catalog in services() is used instead of the fixture's own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset_catalog.h"
#include "engine/debug_log.h"
#include "engine/png_header.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "test_service_support.h"

namespace {

using service_test::TempDir;

// The first 33 bytes of a PNG: signature and IHDR chunk (CRCs are not read for the size).
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  // The length is given wherever a literal may hold zero bytes; without it the string would end at
  // the first zero.
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (std::uint32_t v : {w, h}) {
    // PNG stores numbers with the high byte first: 640 becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  }
  s += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  // An end chunk with no data and a zero checksum follows, which brings the whole to 45 bytes.
  s += std::string("\0\0\0\0", 4) + "IEND" + std::string(4, '\0');
  return s;
}

class AssetCatalogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("assets/Background.png", pngHeader(640, 1136));
    // Width and height differ here and in Background.png, so a reader that swaps them is caught.
    dir_.write("assets/items/DressupItem_1_3.png", pngHeader(3, 2));
    dir_.write("assets/notes.png", "not an image at all, just text pretending");
    // The signature alone: it passes a check of the first 8 bytes and then has no size to read.
    dir_.write("assets/short.png", std::string("\x89PNG\r\n\x1a\n", 8));
    dir_.write("assets/fonts/marker.ttf", "font bytes");
    // The map mixes the two line endings, spaces around the equals sign and none, a target that
    // does not exist, one that leaves the folder, and a line that is no entry.
    dir_.write("assets/fonts.map",
               "# generated\nMarker Felt = fonts/marker.ttf\r\nBroken=fonts/missing.ttf\n"
               "Escape=../secret.txt\nno equals sign here\n");
    dir_.write("secret.txt", "outside");
    // Comes after the writes, so the files exist by the time the catalog first hears of the
    // folder.
    catalog_.setRoot(dir_.file("assets"));
  }
  TempDir dir_;
  engine::AssetCatalog catalog_;
};

TEST_F(AssetCatalogFolder, ResolvesNamesInsideTheFolderOnly) {
  EXPECT_EQ(catalog_.resolve("Background.png"), dir_.file("assets/Background.png"));
  EXPECT_EQ(catalog_.resolve("items/DressupItem_1_3.png"),
            dir_.file("assets/items/DressupItem_1_3.png"));
  // A name with a parent step is refused even if it ends inside the folder, as
  // items/../Background.png does. "items" exists but is a folder. The last name has a zero byte
  // inside, and the length 9 keeps the part after it from being lost.
  const std::vector<std::string> refused = {
      "../secret.txt", "/etc/passwd", dir_.file("secret.txt"), "items/../../secret.txt",
      "items/../Background.png", "", "items", "Nothing.png", std::string("Back\0.png", 9)};
  for (const auto& name : refused) EXPECT_EQ(catalog_.resolve(name), std::nullopt) << name;
}

TEST_F(AssetCatalogFolder, ASymbolicLinkOutOfTheFolderIsRefused) {
  // The name itself looks harmless, so the catalog has to judge where the link leads: leak.png
  // ends outside the folder, alias.png inside it.
  std::filesystem::create_symlink(dir_.file("secret.txt"), dir_.file("assets/leak.png"));
  std::filesystem::create_symlink(dir_.file("assets/Background.png"), dir_.file("assets/alias.png"));
  EXPECT_EQ(catalog_.resolve("leak.png"), std::nullopt);
  EXPECT_EQ(catalog_.readFile("leak.png"), std::nullopt);
  EXPECT_TRUE(catalog_.resolve("alias.png").has_value());
}

TEST_F(AssetCatalogFolder, ImageSizeComesFromThePngHeader) {
  EXPECT_EQ(catalog_.imageSize("Background.png"), engine::Size(640, 1136));
  EXPECT_EQ(catalog_.imageSize("items/DressupItem_1_3.png"), engine::Size(3, 2));
  EXPECT_EQ(catalog_.imageSize("notes.png"), std::nullopt);
  EXPECT_EQ(catalog_.imageSize("short.png"), std::nullopt);
  EXPECT_EQ(catalog_.imageSize("Missing.png"), std::nullopt);
  EXPECT_EQ(catalog_.imageSize("../secret.txt"), std::nullopt);
}

TEST_F(AssetCatalogFolder, ImagesAboveTheSideLimitAreRefusedWithOneLogLine) {
  dir_.write("assets/PlayAreaBg_1.png", pngHeader(20000, 20000));
  // One side over the limit is enough to refuse a picture: 10 wide but 4097 high. The file after
  // it has both sides exactly at 4096 and is accepted.
  dir_.write("assets/tall.png", pngHeader(10, engine::kMaxImageSide + 1));
  dir_.write("assets/largest.png", pngHeader(engine::kMaxImageSide, engine::kMaxImageSide));
  engine::clearDebugLog();
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(catalog_.imageSize("PlayAreaBg_1.png"), std::nullopt);
    EXPECT_EQ(catalog_.imageSize("tall.png"), std::nullopt);
    EXPECT_EQ(catalog_.imageSize("largest.png"), engine::Size(4096, 4096));
  }
  const auto lines = engine::takeDebugLogLines();
  // Two refused files asked for twice still give two lines, so a refusal is remembered along with
  // the fact that it was reported.
  ASSERT_EQ(lines.size(), 2u) << "one line per refused file, however often it is asked for";
  EXPECT_NE(lines[0].find("PlayAreaBg_1.png is 20000x20000"), std::string::npos) << lines[0];
}

TEST_F(AssetCatalogFolder, ASpriteOfAnImageThatCannotBeShownIsAnEmptyNodeWithOneLogLine) {
  dir_.write("assets/PlayAreaBg_1.png", pngHeader(20000, 20000));
  // Sprite::create looks names up in the shared services and not in catalog_, so the shared
  // catalog is pointed at this folder for the test and reset at the end, before the temporary
  // folder is deleted.
  engine::services().resetToHeadless();
  engine::services().assets().setRoot(dir_.file("assets"));
  for (const char* name : {"PlayAreaBg_1.png", "notes.png", "Missing.png"}) {
    SCOPED_TRACE(name);
    engine::clearDebugLog();
    const auto sprite = engine::Sprite::create(name);
    EXPECT_FALSE(sprite->hasImage());
    EXPECT_EQ(sprite->getContentSize(), engine::Size());
    EXPECT_EQ(engine::takeDebugLogLines().size(), 1u);
  }
  engine::services().resetToHeadless();
}

TEST_F(AssetCatalogFolder, PicturesLookedUpAheadAreKnownAndReportedOnlyWhenAskedFor) {
  dir_.write("assets/huge.png", pngHeader(20000, 20000));
  engine::clearDebugLog();
  // A frame's time that is spent at once: each call looks up one picture, and the walk goes on
  // from there at the next call.
  int calls = 1;
  while (!catalog_.lookUpAhead([] { return false; })) ++calls;
  // The fixture writes four pictures, two of them broken, and huge.png is the fifth. Broken ones
  // take a call too.
  EXPECT_GE(calls, 5) << "one picture a call: five pictures take five calls";
  EXPECT_TRUE(catalog_.lookUpAhead([] { return true; })) << "the walk is done";
  EXPECT_TRUE(engine::takeDebugLogLines().empty()) << "looking ahead reports nothing";

  // Known without reading the files again, nested folders included.
  std::filesystem::remove(dir_.file("assets/Background.png"));
  std::filesystem::remove(dir_.file("assets/items/DressupItem_1_3.png"));
  EXPECT_EQ(catalog_.imageSize("Background.png"), engine::Size(640, 1136));
  EXPECT_EQ(catalog_.quietImageSize("items/DressupItem_1_3.png"), engine::Size(3, 2));

  // A picture that cannot be shown has its one line when the game first asks for its size.
  struct Case {
    const char* name;
    const char* line;
  };
  for (const Case c : {Case{"notes.png", "notes.png has no PNG header"},
                       Case{"huge.png", "huge.png is 20000x20000"}}) {
    SCOPED_TRACE(c.name);
    // Asked quietly first, so the check below also shows that a quiet lookup does not use up the
    // one line that imageSize owes.
    EXPECT_EQ(catalog_.quietImageSize(c.name), std::nullopt);
    EXPECT_TRUE(engine::takeDebugLogLines().empty()) << "the renderer's lookup reports nothing";
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(catalog_.imageSize(c.name), std::nullopt);
    const auto lines = engine::takeDebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
  }
}

TEST_F(AssetCatalogFolder, AnotherFolderForgetsWhatTheLastOneHeld) {
  dir_.write("other/Background.png", pngHeader(32, 16));
  ASSERT_TRUE(catalog_.resolve("items/DressupItem_1_3.png").has_value());
  ASSERT_EQ(catalog_.imageSize("Background.png"), engine::Size(640, 1136));
  // Finishes the walk first, so the catalog knows the whole first folder and has the most to
  // forget.
  while (!catalog_.lookUpAhead([] { return true; })) {
  }
  catalog_.setRoot(dir_.file("other"));
  EXPECT_EQ(catalog_.resolve("Background.png"), dir_.file("other/Background.png"));
  EXPECT_EQ(catalog_.resolve("items/DressupItem_1_3.png"), std::nullopt);
  EXPECT_EQ(catalog_.imageSize("Background.png"), engine::Size(32, 16));
  // The browser's files arrive after the first lookups: the same folder named again finds them.
  dir_.write("other/Late.png", pngHeader(8, 8));
  catalog_.setRoot(dir_.file("other"));
  // With time left, a single call covers both pictures of this small folder. Late.png can then be
  // deleted and its size is still known.
  EXPECT_TRUE(catalog_.lookUpAhead([] { return true; }));
  std::filesystem::remove(dir_.file("other/Late.png"));
  EXPECT_EQ(catalog_.quietImageSize("Late.png"), engine::Size(8, 8));
}

TEST_F(AssetCatalogFolder, FontsResolveDirectlyOrThroughTheFontMap) {
  EXPECT_EQ(catalog_.fontPath("fonts/marker.ttf"), dir_.file("assets/fonts/marker.ttf"));
  // The map's line has spaces around the equals sign and ends in a carriage return; both have to
  // be trimmed before the path can match a file.
  EXPECT_EQ(catalog_.fontPath("Marker Felt"), dir_.file("assets/fonts/marker.ttf"));
  EXPECT_EQ(catalog_.fontPath("Broken"), std::nullopt);
  // A mapped path follows the same folder rule as a name passed in directly, so the map is no way
  // out to secret.txt.
  EXPECT_EQ(catalog_.fontPath("Escape"), std::nullopt);
  EXPECT_EQ(catalog_.fontPath("no equals sign here"), std::nullopt);
  EXPECT_EQ(catalog_.fontPath("Unknown"), std::nullopt);
}

TEST_F(AssetCatalogFolder, ReadFileGivesTheBytes) {
  EXPECT_EQ(catalog_.readFile("fonts/marker.ttf"), "font bytes");
  EXPECT_EQ(catalog_.readFile("nope.plist"), std::nullopt);
}

TEST(AssetCatalogNoFolder, AFolderProblemIsNamed) {
  TempDir dir;
  dir.write("full/Background.png", "x");
  dir.write("file.txt", "x");
  std::filesystem::create_directory(dir.file("empty"));
  // The other answers are worded to follow the folder's name in a message, so a caller can put the
  // two together.
  EXPECT_EQ(engine::assetFolderProblem(dir.file("full")), "");
  EXPECT_EQ(engine::assetFolderProblem(dir.file("empty")), "is empty");
  EXPECT_EQ(engine::assetFolderProblem(dir.file("missing")), "does not exist");
  EXPECT_EQ(engine::assetFolderProblem(dir.file("file.txt")), "is not a folder");
}

TEST(AssetCatalogNoFolder, EveryLookupFails) {
  // Two states must fail alike, without throwing: a catalog that was never given a root, and one
  // whose root does not exist.
  engine::AssetCatalog none;
  EXPECT_EQ(none.resolve("Background.png"), std::nullopt);
  none.setRoot("/no/such/folder/anywhere");
  EXPECT_EQ(none.resolve("Background.png"), std::nullopt);
  EXPECT_EQ(none.fontPath("Marker Felt"), std::nullopt);
  EXPECT_EQ(none.imageSize("Background.png"), std::nullopt);
}

}  // namespace

// Looks leaving the game as pictures and coming back: the driver's look commands, and pictures
// edited on the way refused with their reason.
#include "script/look_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/game/driver_script.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

Bytes readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read or resized straight away. Opening it truncates whatever was there, which lets tests
// reuse one path.
void writeFile(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                           static_cast<std::streamsize>(b.size()));
}

// The bitwise form of the CRC-32 that PNG chunks carry, over a chunk's type and data but not its
// length.
std::uint32_t crc32(const unsigned char* data, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= data[i];
    // `0u - (c & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in just when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void putBigEndian(Bytes& b, std::size_t at, std::uint32_t v) {
  // The highest byte goes first: 100000 is 0x000186A0 and is written as 00 01 86 A0.
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

std::uint32_t bigEndian(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The offset of the first chunk of `type`, or 0.
std::size_t findChunk(const Bytes& png, const char* type) {
  // Chunks start after the 8-byte signature, and each takes 12 bytes around its data: length, type
  // and checksum of 4 bytes each. The bound keeps the length and type reads inside the file.
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + bigEndian(png, at)) {
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at;
  }
  // No chunk can start at 0, where the signature is, so 0 is free to mean not found.
  return 0;
}

// The picture with its look chunk's data replaced by `data`, the checksum made right again
// unless `keepOldCrc`.
Bytes withLookChunk(Bytes png, const std::string& data, bool keepOldCrc = false) {
  // The picture must have an iTXt chunk: an offset of 0 would make the edits below overwrite the
  // signature.
  const std::size_t at = findChunk(png, "iTXt");
  const std::size_t oldLength = bigEndian(png, at);
  const std::uint32_t oldCrc = bigEndian(png, at + 8 + oldLength);
  Bytes chunk(12 + data.size());
  putBigEndian(chunk, 0, static_cast<std::uint32_t>(data.size()));
  std::copy_n("iTXt", 4, chunk.begin() + 4);
  std::copy(data.begin(), data.end(), chunk.begin() + 8);
  // The checksum starts at the type, 4 bytes in, and covers those 4 bytes plus the data. A kept
  // old checksum no longer fits changed data, which is how a damaged chunk is made.
  putBigEndian(chunk, 8 + data.size(), keepOldCrc ? oldCrc : crc32(chunk.data() + 4, 4 + data.size()));
  // The old chunk goes out whole and the new one in at the same offset, so a different length
  // shifts the later chunks without changing their order.
  png.erase(png.begin() + static_cast<std::ptrdiff_t>(at), png.begin() + static_cast<std::ptrdiff_t>(at + 12 + oldLength));
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
  return png;
}

std::string lookChunkData(const std::string& code) {
  // In an iTXt chunk the first zero ends the keyword, the next two are the compression flag and
  // method, and the last two end an empty language tag and an empty translated keyword. They are
  // added as single chars because a literal would stop at its first zero.
  return std::string("wardrobe-look") + '\0' + '\0' + '\0' + '\0' + '\0' + code;
}

// A look dressed by taps on the play screen, its code, its tree and its picture.
const char* kDressing = R"(open PlayArea
wait 1
dress 2 7
dress 3 19
dress 5 14
dress 12 12
dress 17 3
)";

// One game run, made before the first test, supplies the saved picture, the screenshot, the code
// and the tree that the tests compare against. The tests write their edited files under other
// names, so these stay as they were made.
class LookPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new toolscommon::TempFolder("looks");
    const ScriptResult made = runScript(std::string(kDressing) + "look-code\ndump tree\nsave-look " +
                                        picture().string() + "\nscreenshot " + (dir() / "shot.png").string() + "\n");
    // A failed run returns here with code_ and tree_ still null, which the teardown can delete
    // harmlessly.
    ASSERT_EQ(made.status, 0) << made.err;
    // The code is the first output line and everything after it is kept as the tree, so the two
    // commands that write files must print nothing.
    const auto n = made.out.find('\n');
    code_ = new std::string(made.out.substr(0, n));
    tree_ = new std::string(made.out.substr(n + 1));
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete code_;
    delete tree_;
  }
  static fs::path dir() { return folder_->path(); }
  static fs::path picture() { return dir() / "look.png"; }
  static toolscommon::TempFolder* folder_;
  static std::string* code_;
  static std::string* tree_;
};
toolscommon::TempFolder* LookPictures::folder_ = nullptr;
std::string* LookPictures::code_ = nullptr;
std::string* LookPictures::tree_ = nullptr;

TEST_F(LookPictures, ASavedLookWornOnAnotherGameHasTheSameCodeAndLayers) {
  const LookRead read = readLookPicture(picture().string());
  ASSERT_TRUE(read.items) << read.reason;
  EXPECT_EQ(lookCode(*read.items), *code_);

  // Another game, another play screen dressed first in something else, then the picture worn.
  const ScriptResult worn = runScript("open PlayArea\nwait 1\ndress 1 4\ndress 9 2\nwear " +
                                      picture().string() + "\nlook-code\ndump tree\n");
  ASSERT_EQ(worn.status, 0) << worn.err;
  const auto answer = nlohmann::json::parse(worn.out.substr(0, worn.out.find('\n')));
  EXPECT_EQ(answer["look"], *code_);
  EXPECT_TRUE(answer["leftOff"].empty());
  // `wear` answers with one JSON line, so what follows it is the code line and then the tree, in
  // the order the script asked for them.
  EXPECT_EQ(worn.out.substr(worn.out.find('\n') + 1), *code_ + "\n" + *tree_);

  // The code typed out does the same.
  const ScriptResult typed = runScript("open PlayArea\nwait 1\nwear " + *code_ + "\ndump tree\n");
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_EQ(typed.out.substr(typed.out.find('\n') + 1), *tree_);
}

TEST_F(LookPictures, PicturesWithoutAGoodLookAreRefusedWithTheReason) {
  const Bytes good = readFile(picture());
  ASSERT_NE(findChunk(good, "iTXt"), 0u);
  ASSERT_LT(findChunk(good, "iTXt"), findChunk(good, "IDAT"));
  std::string misread = *code_;
  // Picking between two digits changes the character whatever it was. The chunk checksum is
  // recomputed for this case, so the code's own check character has to catch it.
  misread[6] = misread[6] == '5' ? '6' : '5';
  std::string flipped = *code_;
  flipped[8] = flipped[8] == 'A' ? 'B' : 'A';
  // The signature takes 8 bytes and the header chunk 25, so 40 bytes end 7 bytes into the next
  // chunk, inside its type.
  Bytes truncated(good.begin(), good.begin() + 40);

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reasonHas;
  };
  const std::vector<Case> cases = {
      {"a screenshot", readFile(dir() / "shot.png"), "carries no 'wardrobe-look' text"},
      {"a misread code", withLookChunk(good, lookChunkData(misread)), "check character"},
      {"another version", withLookChunk(good, lookChunkData("WD7-" + code_->substr(4))), "version 7"},
      {"a text that is no code", withLookChunk(good, lookChunkData("hello")), "not a look code"},
      {"an empty code", withLookChunk(good, lookChunkData("")), "no look code"},
      {"a chunk cut short", withLookChunk(good, "wardrobe-look"), "damaged"},
      {"a damaged chunk", withLookChunk(good, lookChunkData(flipped), true), "damaged"},
      {"a file cut short", truncated, "damaged"},
      {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir() / "edited.png";
    writeFile(file, c.bytes);
    const LookRead read = readLookPicture(file.string());
    EXPECT_FALSE(read.items);
    EXPECT_NE(read.reason.find(c.reasonHas), std::string::npos) << read.reason;
  }

  // Too large: the file is refused by its size before it is read.
  const fs::path huge = dir() / "huge.png";
  writeFile(huge, good);
  // The file grows to 17,825,792 bytes behind an intact picture, so its size is the one thing
  // wrong with it.
  fs::resize_file(huge, 17u << 20);
  EXPECT_NE(readLookPicture(huge.string()).reason.find("too large"), std::string::npos);
  // And a header claiming more pixels a side than any look picture has.
  Bytes wide = good;
  // The width is the first field of the header chunk: 8 bytes of signature, 4 of length and 4 of
  // type put it at 16. The checksum at 29 covers the 17 bytes from 12, so it is redone to keep the
  // chunk valid.
  putBigEndian(wide, 16, 100000);
  putBigEndian(wide, 29, crc32(wide.data() + 12, 17));
  // Rewriting the file also brings it back to its small size, so this refusal comes from the
  // claimed width.
  writeFile(huge, wide);
  EXPECT_NE(readLookPicture(huge.string()).reason.find("too large"), std::string::npos);
  EXPECT_NE(readLookPicture((dir() / "missing.png").string()).reason.find("no such file"), std::string::npos);
  EXPECT_NE(readLookPicture(dir().string()).reason.find("not a regular file"), std::string::npos);
}

TEST_F(LookPictures, TheDriverCommandsRefuseWhatTheyCannotDo) {
  const std::string folder = dir().string();
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"wear WD1-00", "a look code has 25 characters"},
      {"wear " + (dir() / "missing.png").string(), "no such file"},
      {"save-look " + folder, "cannot write"},
      {"save-look " + (dir() / "no-folder" / "a.png").string(), "cannot write"},
      {"save-look a.png sideways", "'transparent'"},
      {"look-code now", "look-code"},
  };
  for (const auto& [line, reason] : bad) {
    // Each bad line gets a fresh run with the play screen already open, so the refusal comes from
    // the command itself.
    const ScriptResult r = runScript("open PlayArea\nwait 1\n" + line + "\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find(reason), std::string::npos) << line << ": " << r.err;
  }
}

TEST_F(LookPictures, LockedItemsStayOffAndTheAnswerNamesThem) {
  // Videos loaded and nothing bought: the items from 1 on are locked but for those a new
  // game starts with (category 17's item 3 among them); the garments locked, the new play
  // screen's top and skirt stay on.
  const ScriptResult r = runScript("open PlayArea\nwait 1\nset LockManage true\nwear " + *code_ + "\nlook-code\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto answer = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
  // Each pair is a category and an item from kDressing. Its last line, `dress 17 3`, is missing
  // here because that item is not locked.
  EXPECT_EQ(answer["leftOff"], nlohmann::json::parse("[[2,7],[3,19],[5,14],[12,12]]"));
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "WD1-001111111111111141111111W\n");
}

}  // namespace

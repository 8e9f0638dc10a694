// Pictures decoded a few rows at a time come out exactly as the whole-file reader gives them,
// for every kind of PNG file, and a damaged file fails with a reason in a later slice as well
// as in the first.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "render/png_reader.h"
#include "render/png_rows.h"
#include "gtest/gtest.h"
#include "tools/common/temp_folder.h"

namespace render_test {
namespace {

using rendering::PixelImage;
using rendering::PngRead;
using rendering::PngRowReader;

struct FileKind {
  const char* name;
  int colourType;
  int depth;
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk
  double gamma = 0;           // a gAMA chunk when not 0
  bool rowByRow = true;       // read in slices (not whole in the first)
};

// Sample `c` of pixel (x, y): noise, so every alpha shows and the file does not shrink to a
// few bytes.
int sample(int x, int y, int c, int depth) {
  const std::uint32_t mixed = static_cast<std::uint32_t>(x) * 73856093u ^
                              static_cast<std::uint32_t>(y) * 19349663u ^
                              static_cast<std::uint32_t>(c) * 83492791u;
  return static_cast<int>((mixed * 2654435761u) >> 8) & ((1 << depth) - 1);
}

// A w x h file of `kind`, written with libpng's classic writer.
std::vector<unsigned char> encode(const FileKind& kind, int w, int h) {
  static std::vector<unsigned char> out;
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write " << kind.name;
    return {};
  }
  png_set_write_fn(
      png, nullptr,
      [](png_structp, png_bytep data, png_size_t n) { out.insert(out.end(), data, data + n); },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), kind.depth,
               kind.colourType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const int paletteSize = 1 << std::min(kind.depth, 4);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < paletteSize; ++i) {
      palette.push_back({static_cast<png_byte>(i * 15), static_cast<png_byte>(255 - i * 9),
                         static_cast<png_byte>(i * 71 % 256)});
      alphas.push_back(static_cast<png_byte>(i * 255 / (paletteSize - 1)));
    }
    png_set_PLTE(png, info, palette.data(), paletteSize);
  }
  png_color_16 key{};
  key.gray = 1;
  key.red = 2;
  key.green = 3;
  key.blue = 4;
  if (kind.transparency) {
    png_set_tRNS(png, info, alphas.empty() ? nullptr : alphas.data(), static_cast<int>(alphas.size()),
                 alphas.empty() ? &key : nullptr);
  }
  if (kind.gamma != 0) png_set_gAMA(png, info, kind.gamma);
  png_write_info(png, info);
  if (kind.depth < 8) png_set_packing(png);
  const int channels = kind.colourType == PNG_COLOR_TYPE_PALETTE ? 1
                       : kind.colourType == PNG_COLOR_TYPE_GRAY ? 1
                       : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                       : kind.colourType == PNG_COLOR_TYPE_RGB ? 3
                                                               : 4;
  const int bytesPerSample = kind.depth == 16 ? 2 : 1;
  std::vector<png_byte> image(static_cast<std::size_t>(w * h * channels * bytesPerSample));
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) {
    png_bytep row = image.data() + static_cast<std::ptrdiff_t>(y) * w * channels * bytesPerSample;
    rows.push_back(row);
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int v = kind.colourType == PNG_COLOR_TYPE_PALETTE
                          ? sample(x, y, 0, kind.depth) % paletteSize
                          : sample(x, y, c, kind.depth);
        png_bytep at = row + (x * channels + c) * bytesPerSample;
        if (bytesPerSample == 2) {
          at[0] = static_cast<png_byte>(v >> 8);
          at[1] = static_cast<png_byte>(v & 0xFF);
        } else {
          at[0] = static_cast<png_byte>(v);
        }
      }
    }
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct Sliced {
  PngRead read;
  int slices = 0;
};

// Read one row a slice (the slice's question answered no at once).
Sliced readInSlices(PngRowReader& reader) {
  Sliced s;
  for (;;) {
    ++s.slices;
    if (reader.readWhile([] { return false; })) break;
    EXPECT_FALSE(reader.done());
  }
  s.read = reader.take();
  return s;
}

Sliced readInSlices(std::vector<unsigned char> file) {
  PngRowReader reader(std::move(file));
  return readInSlices(reader);
}

// The same bytes as a file, read by the rows as they need them.
Sliced readFileInSlices(const std::vector<unsigned char>& file) {
  const toolscommon::TempFolder dir("wardrobe-png-rows");
  dir.write("picture.png", std::string(file.begin(), file.end()));
  PngRowReader reader(PngRowReader::FromFile{dir.file("picture.png")});
  return readInSlices(reader);
}

const FileKind kKinds[] = {
    {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"RGB", PNG_COLOR_TYPE_RGB, 8},
    {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"grey", PNG_COLOR_TYPE_GRAY, 8},
    {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
    {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"palette, 4 bits, opaque", PNG_COLOR_TYPE_PALETTE, 4},
    {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"palette, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
    {"RGBA, sRGB gamma stated", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 1 / 2.2},
    {"RGBA, linear gamma", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 1.0, false},
    {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 0, false},
    {"grey, 16 bits, interlaced", PNG_COLOR_TYPE_GRAY, 16, true, false, 0, false},
};

TEST(PngRows, EveryKindOfFileReadsInSlicesAsTheWholeFileReaderReadsIt) {
  constexpr int kW = 13, kH = 11;  // odd: every interlace pass has a ragged edge
  for (const FileKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<unsigned char> file = encode(kind, kW, kH);
    const PngRead whole = rendering::readPngBytes(file);
    ASSERT_TRUE(std::holds_alternative<PixelImage>(whole)) << std::get<std::string>(whole);
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(fromFile ? "from its file" : "from its bytes");
      const Sliced sliced = fromFile ? readFileInSlices(file) : readInSlices(file);
      ASSERT_TRUE(std::holds_alternative<PixelImage>(sliced.read)) << std::get<std::string>(sliced.read);
      const auto& a = std::get<PixelImage>(whole);
      const auto& b = std::get<PixelImage>(sliced.read);
      ASSERT_EQ(b.width, kW);
      ASSERT_EQ(b.height, kH);
      ASSERT_EQ(b.pixels.size(), a.pixels.size());
      for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        ASSERT_EQ(b.pixels[i], a.pixels[i]) << "pixel " << i % kW << "," << i / kW;
      }
      // One row a slice, every pass of an interlaced file counted; read whole, one slice.
      const int passes = kind.interlaced ? 7 : 1;
      EXPECT_EQ(sliced.slices, kind.rowByRow ? passes * kH : 1);
    }
  }
}

TEST(PngRows, ASliceGoesOnWhileItsTimeLasts) {
  const FileKind rgba{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8};
  PngRowReader reader(encode(rgba, 8, 40));
  int asked = 0;
  EXPECT_FALSE(reader.readWhile([&] { return ++asked < 10; }));
  EXPECT_EQ(asked, 10);  // ten rows, asked after each
  EXPECT_TRUE(reader.readWhile([] { return true; }));
  EXPECT_TRUE(std::holds_alternative<PixelImage>(reader.take()));
}

TEST(PngRows, ADamagedFileFailsWithAReasonWhereverTheDamageIs) {
  const FileKind rgba{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8};
  const std::vector<unsigned char> good = encode(rgba, 128, 128);
  std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<unsigned char> badCrc = good;
  badCrc[good.size() / 2] ^= 0x5A;  // inside the pixels' data
  std::vector<unsigned char> notPng = good;
  notPng[1] = 'X';
  // 5000 px wide, over the largest side the game reads, with the header's checksum made good.
  std::vector<unsigned char> huge = good;
  huge[18] = 0x13;
  huge[19] = 0x88;
  const uLong crc = crc32(0, huge.data() + 12, 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  struct Case {
    const char* name;
    std::vector<unsigned char> file;
    bool afterRows;  // fails after some rows were read
  };
  const Case cases[] = {
      {"truncated", truncated, true},
      {"damaged pixel data", badCrc, true},
      {"not a PNG", notPng, false},
      {"too large", huge, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? ", from its file" : ", from its bytes"));
      const Sliced s = fromFile ? readFileInSlices(c.file) : readInSlices(c.file);
      ASSERT_TRUE(std::holds_alternative<std::string>(s.read));
      EXPECT_FALSE(std::get<std::string>(s.read).empty());
      EXPECT_EQ(s.slices > 1, c.afterRows);
    }
  }
  PngRowReader missing(PngRowReader::FromFile{"/no/such/folder/picture.png"});
  EXPECT_TRUE(missing.readWhile([] { return true; }));
  EXPECT_EQ(std::get<std::string>(missing.take()), "the file cannot be read");
  // The size refused says so, as the whole-file reader does.
  EXPECT_EQ(std::get<std::string>(readInSlices(huge).read),
            std::get<std::string>(rendering::readPngBytes(huge)));
}

}  // namespace
}  // namespace render_test

#include "render/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace rendering {

struct PngRowState {
  std::vector<unsigned char> file;
  std::size_t at = 0;  // the next byte libpng reads
  // Read from a file instead: what is open, and its path for the whole-file reader.
  std::FILE* stream = nullptr;
  std::string path;
  png_structp png = nullptr;
  png_infop info = nullptr;
  enum class Stage { Header, Rows, Whole, Failed, Done };
  Stage stage = Stage::Header;
  char message[160] = {};  // libpng's error, kept across its jump
  PixelImage out;
  std::uint32_t row = 0;   // rows read so far, over every pass of an interlaced file
  std::uint32_t rows = 0;  // passes x height
  std::optional<PngRead> result;
};

namespace {

using Read = PngRowState;

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Read*>(png_get_error_ptr(png));
  std::strncpy(r->message, message, sizeof r->message - 1);
  png_longjmp(png, 1);
}

// Warnings (a damaged ancillary chunk) do not stop the read, and the game prints nothing.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Read*>(png_get_io_ptr(png));
  if (r->stream != nullptr) {
    if (std::fread(out, 1, length, r->stream) != length) png_error(png, "read beyond end of data");
    return;
  }
  if (r->file.size() - r->at < length) png_error(png, "read beyond end of data");
  std::memcpy(out, r->file.data() + r->at, length);
  r->at += length;
}

// Whether the plain reader's rows are the whole-file reader's: 8 bits a sample or fewer, and
// sRGB's gamma (stated, or none stated).
bool rowsMatchWholeRead(png_structp png, png_infop info) {
  if (png_get_bit_depth(png, info) > 8) return false;
  if (png_get_valid(png, info, PNG_INFO_gAMA) == 0 || png_get_valid(png, info, PNG_INFO_sRGB) != 0) {
    return true;
  }
  png_fixed_point gamma = 0;
  constexpr png_fixed_point kSrgbGamma = 45455;
  return png_get_gAMA_fixed(png, info, &gamma) != 0 && gamma == kSrgbGamma;
}

// B, G, R, A bytes a pixel, one little-endian ARGB word, whatever the file's colour type.
void askForBgra(png_structp png, png_infop info) {
  const int colour = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
    png_set_expand_gray_1_2_4_to_8(png);
  }
  if (transparency) png_set_tRNS_to_alpha(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_bgr(png);
}

// The one function holding libpng's jump point: libpng's errors come back here, so nothing in
// it has a destructor to run, and what it keeps lives in `r`.
void readRows(Read& r, const std::function<bool()>& more) {
  if (setjmp(png_jmpbuf(r.png))) {
    r.stage = Read::Stage::Failed;
    return;
  }
  if (r.stage == Read::Stage::Header) {
    png_read_info(r.png, r.info);
    const png_uint_32 w = png_get_image_width(r.png, r.info);
    const png_uint_32 h = png_get_image_height(r.png, r.info);
    r.out.width = static_cast<int>(w);
    r.out.height = static_cast<int>(h);
    if (refusedSize(w, h)) {
      r.stage = Read::Stage::Failed;
      return;
    }
    if (!rowsMatchWholeRead(r.png, r.info)) {
      r.stage = Read::Stage::Whole;
      return;
    }
    askForBgra(r.png, r.info);
    const int passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    // Rows of a file read in one pass are taken up as they are read; the passes of an
    // interlaced one each fill in the whole picture.
    if (passes == 1) {
      r.out.pixels.reserve(static_cast<std::size_t>(w) * h);
    } else {
      r.out.pixels.assign(static_cast<std::size_t>(w) * h, 0u);
    }
    r.rows = static_cast<std::uint32_t>(passes) * h;
    r.stage = Read::Stage::Rows;
  }
  const auto width = static_cast<std::size_t>(r.out.width);
  const auto height = static_cast<std::uint32_t>(r.out.height);
  while (r.row < r.rows) {
    const std::size_t at = (r.row % height) * width;
    if (r.out.pixels.size() < at + width) r.out.pixels.resize(at + width);
    png_read_row(r.png, reinterpret_cast<png_bytep>(r.out.pixels.data() + at), nullptr);
    ++r.row;
    if (r.row < r.rows && !more()) return;
  }
  // The chunks after the pixels are checked as the whole-file reader checks them.
  png_read_end(r.png, nullptr);
  r.stage = Read::Stage::Done;
}

// libpng's reader over `r`'s bytes or file.
void startReading(PngRowState& r) {
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
  if (r.png != nullptr) r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) {
    r.result = std::string("no memory for the PNG reader");
    return;
  }
  png_set_read_fn(r.png, &r, readBytes);
}

}  // namespace

PngRowReader::PngRowReader(std::vector<unsigned char> file) : read_(std::make_unique<PngRowState>()) {
  read_->file = std::move(file);
  startReading(*read_);
}

PngRowReader::PngRowReader(FromFile file) : read_(std::make_unique<PngRowState>()) {
  PngRowState& r = *read_;
  r.path = std::move(file.path);
  r.stream = std::fopen(r.path.c_str(), "rb");
  if (r.stream == nullptr) {
    r.result = std::string("the file cannot be read");
    return;
  }
  startReading(r);
}

PngRowReader::~PngRowReader() {
  png_destroy_read_struct(&read_->png, &read_->info, nullptr);
  if (read_->stream != nullptr) std::fclose(read_->stream);
}

bool PngRowReader::readWhile(const std::function<bool()>& more) {
  PngRowState& r = *read_;
  if (r.result) return true;
  readRows(r, more);
  switch (r.stage) {
    case Read::Stage::Header:
    case Read::Stage::Rows:
      return false;
    case Read::Stage::Whole:
      r.result = r.stream != nullptr ? readPngFile(r.path) : readPngBytes(r.file);
      break;
    case Read::Stage::Failed:
      // libpng's message, else the size was refused.
      if (r.message[0] != '\0') {
        r.result = std::string(r.message);
      } else {
        r.result = refusedSize(static_cast<std::uint32_t>(r.out.width),
                               static_cast<std::uint32_t>(r.out.height))
                       .value_or("unreadable");
      }
      break;
    case Read::Stage::Done:
      r.result = std::move(r.out);
      break;
  }
  // The file and libpng's buffers are not needed past the end.
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  r.file = {};
  if (r.stream != nullptr) std::fclose(std::exchange(r.stream, nullptr));
  return true;
}

bool PngRowReader::done() const { return read_->result.has_value(); }

PngRead PngRowReader::take() {
  PngRead out = std::move(*read_->result);
  read_->result = std::string("already taken");
  return out;
}

}  // namespace rendering

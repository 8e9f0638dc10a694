/*
 * Fetches the text stored under a keyword in a PNG without decoding its pixels. Reading from a
 * path checks and loads the whole file, then goes through the same code as reading from bytes.
 * There libpng pulls the header and text chunks through callbacks that share one `Reader`, which
 * holds the position and the error message. The answer is either the text or a reason for refusal,
 * and libpng's memory is released before it is returned.
 */
#include "render/png_text.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace rendering {
namespace {

namespace fs = std::filesystem;

struct Reader {
  std::span<const unsigned char> bytes;
  std::size_t at = 0;
  char message[160] = {};
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // Compares with what is left rather than adding to `at`, so a huge length cannot wrap: with 100
  // bytes and `at` 90, a request for 20 exceeds the 10 left and ends the read. `at` therefore
  // never passes the end.
  if (length > r->bytes.size() - r->at) png_error(png, "the file ends too early");
  std::memcpy(out, r->bytes.data() + r->at, length);
  r->at += length;
}

void keepError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reader*>(png_get_error_ptr(png));
  // Copied because the caller uses it after the jump; longer messages are cut to 159 characters.
  std::snprintf(r->message, sizeof r->message, "%s", message);
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

PngTextRead refused(std::string why) { return {std::nullopt, std::move(why)}; }

// What reading the picture's header and text chunks found. libpng's error jump lands in the
// function that set it, so that function holds plain values only: the strings of the answer
// are made by its caller.
struct TextScan {
  bool damaged = false;
  bool tooLarge = false;
  const png_text* found = nullptr;  // inside `png`'s memory
};

TextScan scanTexts(png_structp png, png_infop info, Reader& reader, const std::string& keyword) {
  // Set before any call that can fail, since `keepError` jumps here. The jump returns a fresh
  // value, so nothing half-filled is read.
  if (setjmp(png_jmpbuf(png))) return TextScan{.damaged = true};
  png_set_read_fn(png, &reader, readBytes);
  // A text chunk with a wrong checksum is an error here, not a warning that drops the chunk.
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  // And so is a malformed one.
  png_set_benign_errors(png, 0);
  // The size is judged below, by this reader's own limit, not libpng's.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  // Stops where the pixel data begins, so only text chunks ahead of it are found.
  png_read_info(png, info);
  TextScan scan;
  scan.tooLarge = png_get_image_width(png, info) > kMaxTextPngSide ||
                  png_get_image_height(png, info) > kMaxTextPngSide;
  png_textp texts = nullptr;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  // With duplicate keywords the first one wins.
  for (int i = 0; i < count && scan.found == nullptr; ++i) {
    if (texts[i].key != nullptr && keyword == texts[i].key) scan.found = &texts[i];
  }
  return scan;
}

}  // namespace

PngTextRead readPngTextBytes(std::span<const unsigned char> bytes, const std::string& keyword) {
  if (bytes.size() > kMaxTextPngBytes) return refused("the picture is too large");
  // The length test comes first, as the signature check reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return refused("not a PNG picture");
  Reader reader{bytes, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, keepError, ignoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return refused("out of memory");
  }
  const TextScan scan = scanTexts(png, info, reader, keyword);
  const png_text* found = scan.found;
  PngTextRead result;
  if (scan.damaged) {
    result = refused(std::string("the picture is damaged: ") + reader.message);
  } else if (scan.tooLarge) {
    result = refused("the picture is too large");
  } else if (found == nullptr) {
    result = refused("the picture carries no '" + keyword + "' text");
  } else if (found->compression != PNG_ITXT_COMPRESSION_NONE &&
             found->compression != PNG_ITXT_COMPRESSION_zTXt) {
    result = refused("the picture's '" + keyword + "' text is not international text");
  } else {
    // Copied while `png` still owns the text; the destroy call below frees it.
    result.text = std::string(found->text != nullptr ? found->text : "", found->itxt_length);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

PngTextRead readPngText(const std::string& path, const std::string& keyword) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return refused("no such file");
  if (status.type() != fs::file_type::regular) return refused("not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return refused("cannot be read");
  if (size > kMaxTextPngBytes) return refused("the picture is too large");
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  // A file that cannot be opened, or has shrunk since its size was taken, fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return refused("cannot be read");
  }
  return readPngTextBytes(bytes, keyword);
}

}  // namespace rendering

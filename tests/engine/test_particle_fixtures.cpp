/*
 * Builds test input as strings and byte vectors: a plist wrapped around caller-supplied text, fake
 * picture bytes, and those bytes compressed and then written as base64 text. For an embedded
 * texture the calls chain as fakePng, then gzipped or zlibbed, then base64, then plist. Text is
 * pasted in without escaping or checking, so tests can build malformed files with the same
 * helpers.
 */
#include "test_particle_fixtures.h"

#include <zlib.h>

#include <stdexcept>

namespace particle_test {

std::string plist(std::string_view body) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict>\n";
  s += body;
  s += "\n</dict></plist>\n";
  return s;
}

std::string realKey(std::string_view key, std::string_view value) {
  return "<key>" + std::string(key) + "</key><real>" + std::string(value) + "</real>\n";
}

std::vector<unsigned char> fakePng(std::size_t extra) {
  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The cast keeps the low 8 bits, so the filler repeats after 256 bytes: i = 37 gives 259, stored
  // as 3.
  for (std::size_t i = 0; i < extra; ++i) png.push_back(static_cast<unsigned char>(i * 7));
  return png;
}

namespace {
std::vector<unsigned char> deflateWith(const std::vector<unsigned char>& bytes, int windowBits) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound covers the whole output, so a single deflate call with Z_FINISH can end the
  // stream.
  std::vector<unsigned char> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  // Checked after deflateEnd, so zlib's memory is released before the throw.
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}
}  // namespace

std::vector<unsigned char> gzipped(const std::vector<unsigned char>& bytes) {
  // Adding 16 to the window size makes zlib write a gzip wrapper instead of its own.
  return deflateWith(bytes, 15 + 16);
}

std::vector<unsigned char> zlibbed(const std::vector<unsigned char>& bytes) {
  return deflateWith(bytes, 15);
}

std::string base64(const std::vector<unsigned char>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
    for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63u];
    // Sixteen groups make 64 characters, and with the newline a row takes 65. At size 129 the
    // remainder is 64 again, which ends the second row.
    if (out.size() % 65 == 64) out += '\n';
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = bytes[i] << 16u;
    out += kAlphabet[(v >> 18) & 63u];
    out += kAlphabet[(v >> 12) & 63u];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u);
    out += kAlphabet[(v >> 18) & 63u];
    out += kAlphabet[(v >> 12) & 63u];
    out += kAlphabet[(v >> 6) & 63u];
    out += '=';
  }
  return out;
}

}  // namespace particle_test

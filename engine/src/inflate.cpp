#include "inflate.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace engine {

std::optional<std::vector<unsigned char>> inflateGzipOrZlib(
    const std::vector<unsigned char>& compressed, std::size_t maxBytes) {
  if (compressed.empty() || compressed.size() > UINT_MAX) return std::nullopt;
  z_stream zs{};
  // 15 window bits, +32: accept either a zlib or a gzip header.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  // zlib's API is not const-correct; it never writes through next_in.
  zs.next_in = const_cast<Bytef*>(compressed.data());
  zs.avail_in = static_cast<uInt>(compressed.size());

  std::vector<unsigned char> out;
  std::array<unsigned char, 16384> chunk{};
  int rc = Z_OK;
  bool ok = true;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      ok = false;  // corrupt data, or Z_BUF_ERROR: the input ended before the stream did
      break;
    }
    const std::size_t produced = chunk.size() - zs.avail_out;
    if (out.size() + produced > maxBytes) {
      ok = false;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
      ok = false;  // no progress possible: truncated stream
      break;
    }
  }
  inflateEnd(&zs);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace engine

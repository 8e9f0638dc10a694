#include "base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr int kSkip = -2;
constexpr int kBad = -1;
constexpr int kPad = 64;

constexpr std::array<int, 256> makeTable() {
  std::array<int, 256> t{};
  for (auto& v : t) v = kBad;
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    t[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  }
  for (char c : std::string_view(" \t\r\n\f\v")) t[static_cast<unsigned char>(c)] = kSkip;
  t[static_cast<unsigned char>('=')] = kPad;
  return t;
}

constexpr std::array<int, 256> kTable = makeTable();

}  // namespace

std::optional<std::vector<unsigned char>> base64Decode(std::string_view text,
                                                       std::size_t maxBytes) {
  std::vector<unsigned char> out;
  std::uint32_t group = 0;
  int filled = 0;   // sextets in `group`
  int padding = 0;  // '=' seen; only more padding and whitespace may follow
  for (char ch : text) {
    const int v = kTable[static_cast<unsigned char>(ch)];
    if (v == kSkip) continue;
    if (v == kBad) return std::nullopt;
    if (v == kPad) {
      // Padding completes a group of two or three sextets, never starts or follows a full one.
      if (filled + padding < 2) return std::nullopt;
      ++padding;
      if (filled + padding > 4) return std::nullopt;
      continue;
    }
    if (padding > 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++filled == 4) {
      if (out.size() + 3 > maxBytes) return std::nullopt;
      out.push_back(static_cast<unsigned char>(group >> 16));
      out.push_back(static_cast<unsigned char>(group >> 8));
      out.push_back(static_cast<unsigned char>(group));
      group = 0;
      filled = 0;
    }
  }
  if (padding > 0 && filled + padding != 4) return std::nullopt;
  // A tail of 2 or 3 sextets (padded or not) carries 1 or 2 bytes; a lone sextet carries none.
  if (filled == 1) return std::nullopt;
  if (filled >= 2) {
    const std::size_t tail = static_cast<std::size_t>(filled - 1);
    if (out.size() + tail > maxBytes) return std::nullopt;
    group <<= 6 * (4 - filled);
    out.push_back(static_cast<unsigned char>(group >> 16));
    if (tail == 2) out.push_back(static_cast<unsigned char>(group >> 8));
  }
  return out;
}

}  // namespace engine

// Character counting for the edit box. A character is one well-formed UTF-8 sequence; any other
// byte (a stray continuation byte, a lead byte cut short) counts as a character of its own, so
// cutting never splits a sequence and never loops on bad input.
#include <cstddef>
#include <string>

#include "engine/edit_box.h"

namespace engine {
namespace {

// Bytes taken by the character starting at `i` (at least 1).
std::size_t utf8CharBytes(const std::string& s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t need = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
  }
  if (need == 1 || i + need > s.size()) return 1;
  for (std::size_t k = 1; k < need; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return need;
}

}  // namespace

std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += utf8CharBytes(s, i)) ++n;
  return n;
}

std::string utf8Prefix(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) i += utf8CharBytes(s, i);
  return s.substr(0, i);
}

}  // namespace engine

#include "app/file_name_format.h"

#include <cstdio>

namespace {

// Long enough for every name of the game with a number of any size.
constexpr std::size_t kMaxName = 96;

}  // namespace

std::string formatFileName(const char* pattern, int n) {
  char name[kMaxName];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

std::string avatarImage(int avatar) { return formatFileName("GameAvatar_%d.png", avatar); }
